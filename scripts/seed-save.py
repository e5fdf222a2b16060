#!/usr/bin/env python3
"""Writes the save of a returning player into a data folder.

The player has passed level 2-3 (so the main menu's online battle is open) and has seen the
opening and its guide, the endless mode's hint, the lobby's guide and every login reward; the
campaign goes on at 2-4. Nothing of a sign-in is in it: a game started on it starts signed out.
It holds no main-task progress either: the game opens its main tasks from the first, as for a
new player.
"""
import argparse
import os
import sqlite3

SUMMARY = "Writes the save of a returning player (past level 2-3) into a data folder."
NOT_HELD = ("The save holds no sign-in and no main-task progress: the game starts signed out and opens "
            "its main tasks from the first.")

parser = argparse.ArgumentParser(prog="seed-save.py", description=SUMMARY, epilog=NOT_HELD)
parser.add_argument("folder", metavar="FOLDER",
                    help="the data folder; made when missing, its UserDefault.sqlite written or updated")
folder = parser.parse_args().folder

os.makedirs(folder, exist_ok=True)
db = sqlite3.connect(os.path.join(folder, "UserDefault.sqlite"))
db.execute("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
db.executemany("INSERT OR REPLACE INTO entries VALUES (?, 1, ?)", [
    ("firsttimeplaygame", 2), ("userCheckPointState_231", 1), ("enterendlessstate", 2),
    ("enterpvpmodestate", 2), ("pvpguidestate", 3), ("rewarddaycount", 31)])
# The opening guide finished, every level up to 2-3 won on easy and the frontier at 2-4.
db.executemany("INSERT OR REPLACE INTO entries VALUES (?, 1, ?)",
    [("gamebeginguidestete", 5), ("userchapter", 2), ("usercheckpoint", 4), ("userdifficulty", 1)] +
    [("userCheckPointState_%d" % (chapter * 100 + level * 10 + 1), 1)
     for chapter, last in ((1, 8), (2, 3)) for level in range(1, last + 1)])
db.commit()
