#!/usr/bin/env python3
"""Writes Classes/data/tables/MonsterRows.cpp: the 600 rows of the monster table.

Rows fall into kinds (skeleton, skin and shared build values), campaign ids into rosters
(chapter, difficulty, level group, slot -> kind). 67 rows are fixed in FULL_ROWS below and
are copied exactly. Every other row is made by these rules, so the output is the same on
every run:

  Look and build: the kind's values (for values most rows of a kind share, that majority
  value). The early set's third copy (21-29) is drawn larger: MonsterScale x 1.25. The
  hulls 10002-10004 copy hull 10001 whole.

  Blood: KIND_BLOOD[kind] (a chapter-1, easy, base-roster figure) x CHAPTER_BLOOD[chapter]
  x DIFF_BLOOD[difficulty] x group factor (1 for the base roster, 1 + 0.25 * (G + 1) for
  level group G), rounded to a multiple of 5. Chapter 4 hard (GROUP_BLOOD) takes its groups
  0-2 as 1.02, 1.04 and 1.06 x the base row's blood (pinned or not), and its boss summons
  0.6 x the rule (SUMMON_BLOOD). The endless-style sets and the PvP set use a
  set factor in place of chapter x difficulty x group (SET_BLOOD). Pinned (PINNED_BLOOD):
  43207 at 8000, and the rows the plan tables of chapters 3 and 4 name by their blood (3201
  1300, 3301 3100, 4201 1700, 4301 3500).
  The early set takes EARLY_STATS, its copies 11-19 and 21-29 with 2x and 4x the blood.
  Money flyers: gold 250, diamonds 350; the fast-looping last pair 350 and 450.

  Speed, stun time, animation speed, cannon energy: by kind (KIND_STATS), with the
  per-chapter speed and animation speed of monster11/paxingguai01 and airforce_s, 62.5 for
  the campaign hulls of slots 11 and 15, and 8 for every airforce1 row but 80606 (10).
  In the endless-style sets the walkers of slots 01-04, 53 and 54 are never stunned (-1).

  Additions (blood/speed/stun): 0 for every campaign, boss and summon row; in the sets by
  set and kind (set_additions); the PvP rows copy the 906xx row of the same slot; money
  flyers 99995, 99994, 99991 and 99990 carry 50 / 2 / -0.1 like 99999 and 99998.

  Form: 22 for the early set (but 2), singles, bosses and hulls; 23 for 1109, 3110, 1999;
  27 for the campaign rows and the money flyers; in the sets 26 for skinned kinds and 25
  for kinds without a skin (plus row 2).

Run: python3 tools/monster_rows/generate.py [--out FILE]  (from the repository root)
"""
import os
import sys

# kind: atlas, json, skin, type, (prop, bscale, height, width, scale), (hitW, hitH),
#       (zoneX, zoneY), (posY, posYRan, level), flags "air overgo fear hitfly"
K = {}
def kind(name, atlas, json, skin, mtype, body, hit, zone, place, flags):
    K[name] = dict(atlas=atlas, json=json, skin=skin, type=mtype, body=body, hit=hit,
                   zone=zone, place=place, flags=[c == 'y' for c in flags.split()])

kind('airforce1', 'airforce1.atlas', 'airforce1.json', None, 1, (1, 1, 115, 140, 0.68), (50, 80), (0, 10), (0, 5, 2), 'y n n n')
kind('airforce2', 'airforce2.atlas', 'airforce2.json', None, 1, (1, 1, 115, 140, 0.6), (50, 80), (0, 10), (0, 5, 4), 'y n n n')
kind('airforce_s', 'airforce_s.atlas', 'airforce_s.json', None, 1, (1, 1, 85, 140, 0.72), (50, 80), (0, 0), (-5, 5, 3), 'y n n n')
for skin in ('kongjun_boom01', 'kongjun_boom2'):
    kind('airforceHX/' + skin, 'airforceHX.atlas', 'airforceHX.json', skin, 1, (1, 1, 180, 140, 0.6), (50, 160), (0, 0), (5, 5, 4), 'y n n n')
kind('airforceHX/kongjun_diamond', 'airforceHX.atlas', 'airforceHX.json', 'kongjun_diamond', 1, (1, 1, 180, 140, 0.54), (50, 160), (0, 0), (0, 25, 4), 'y n n n')
kind('airforceHX/kongjun_futou', 'airforceHX.atlas', 'airforceHX.json', 'kongjun_futou', 1, (1, 1, 180, 140, 0.6), (50, 160), (0, 0), (0, 5, 4), 'y n n n')
kind('airforceHX/kongjun_gold', 'airforceHX.atlas', 'airforceHX.json', 'kongjun_gold', 1, (1, 1, 180, 140, 0.54), (50, 160), (0, 0), (0, 25, 4), 'y n n n')
kind('Boss2', 'Boss2.atlas', 'Boss2.json', None, 2, (3, 1, 185, 210, 0.6), (340, 280), (0, 0), (0, 0, 1), 'n y n n')
kind('boss3door', 'boss3door.atlas', 'boss3door.json', None, 2, (3, 1, 385, 210, 0.5), (110, 330), (-40, 0), (40, 0, 1), 'n n n n')
kind('boss3monster', 'boss3monster.atlas', 'boss3monster.json', None, 1, (1.7, 1, 255, 140, 0.5), (50, 115), (0, 0), (30, 0, 1), 'n n n n')
kind('Boss4_fireman', 'Boss4_fireman.atlas', 'Boss4_fireman.json', None, 2, (3, 1, 165, 140, 1), (100, 290), (0, 0), (0, 0, 1), 'n y n n')
kind('Boss_ship', 'Boss_ship.atlas', 'Boss_ship.json', None, 2, (2, 1, 275, 140, 0.5), (560, 400), (-40, 0), (-40, 0, 1), 'n n n n')
kind('boss_xueguai', 'boss_xueguai.atlas', 'boss_xueguai.json', None, 2, (3, 1, 185, 210, 0.6), (340, 280), (-40, 0), (50, 0, 1), 'n n n n')
kind('boss_xueqiu/renxingguai_fu', 'boss_xueqiu.atlas', 'boss_xueqiu.json', 'renxingguai_fu', 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-29, 50, 1), 'n n n y')
kind('chicken', 'chicken.atlas', 'chicken.json', None, 1, (1, 1, 115, 140, 0.4), (110, 110), (0, 0), (0, 0, 3), 'y n n n')
kind('hong1', 'hong1.atlas', 'hong1.json', None, 2, (0.8, 1, 100, 155, 1.1), (40, 90), (0, 0), (11, 0, 1), 'n n n n')
kind('humanoid1', 'humanoid1.atlas', 'humanoid1.json', None, 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-9, 20, 1), 'n n y y')
kind('humanoid1/renxiangguai_mao', 'humanoid1.atlas', 'humanoid1.json', 'renxiangguai_mao', 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-24, 45, 1), 'n n y y')
kind('humanoid1/renxingguai_fu', 'humanoid1.atlas', 'humanoid1.json', 'renxingguai_fu', 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-29, 60, 1), 'n n y y')
kind('humanoid1/renxingguai_langyabang', 'humanoid1.atlas', 'humanoid1.json', 'renxingguai_langyabang', 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-29, 60, 1), 'n n y y')
kind('humanoid2', 'humanoid2.atlas', 'humanoid1.json', None, 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-9, 20, 1), 'n n y y')
kind('humanoid2/renxingguai_fu', 'humanoid2.atlas', 'humanoid1.json', 'renxingguai_fu', 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-29, 50, 1), 'n n y y')
kind('humanoid3/renxingguai_fu', 'humanoid3.atlas', 'humanoid1.json', 'renxingguai_fu', 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-29, 60, 1), 'n n y y')
kind('humanoid3/renxingguai_langyabang', 'humanoid3.atlas', 'humanoid1.json', 'renxingguai_langyabang', 1, (1, 1, 140, 140, 0.64), (44, 99), (0, 0), (-40, 70, 1), 'n n y y')
kind('monster11', 'monster11.atlas', 'monster11.json', None, 1, (1, 1, 115, 140, 0.528), (80, 115), (0, 0), (-20, 10, 1), 'n n y y')
kind('monster11/paxingguai01', 'monster11.atlas', 'monster11.json', 'paxingguai01', 1, (1, 1, 115, 140, 0.528), (80, 115), (0, 0), (-40, 60, 1), 'n n y y')
kind('monster11/paxingguai02', 'monster11.atlas', 'monster11.json', 'paxingguai02', 2, (0.8, 1, 115, 155, 0.88), (80, 90), (0, 0), (6, 5, 1), 'n n n y')
kind('monster19', 'monster19.atlas', 'monster19.json', None, 1, (1, 1, 115, 140, 0.704), (80, 115), (0, 0), (-35, 25, 1), 'n n y y')
kind('monster2', 'monster2.atlas', 'monster2.json', None, 2, (1.8, 1, 300, 358, 0.68), (160, 220), (20, 0), (20, 10, 1), 'n n n n')
kind('monster2_1', 'monster2_1.atlas', 'monster2_1.json', None, 2, (1.8, 1, 300, 358, 0.576), (160, 220), (20, 0), (30, 10, 1), 'n n n n')
kind('monster2_3', 'monster2_3.atlas', 'monster2_3.json', None, 2, (1.8, 1, 300, 358, 0.68), (160, 220), (20, 0), (30, 10, 1), 'n n n n')
kind('monster3', 'monster3.atlas', 'monster3.json', None, 1, (1, 1, 115, 140, 0.7), (50, 115), (0, 0), (0, 0, 1), 'n y n n')
kind('monster4', 'monster4.atlas', 'monster3.json', None, 1, (1, 1, 115, 140, 0.7), (70, 70), (0, 0), (0, 0, 1), 'y n n n')
kind('monster5', 'monster5.atlas', 'monster3.json', None, 1, (1, 1, 115, 140, 0.7), (50, 115), (0, 0), (0, 0, 1), 'n y n n')
kind('monster6', 'monster6.atlas', 'monster3.json', None, 1, (1, 1, 115, 140, 0.7), (50, 80), (0, 10), (0, 0, 4), 'y n n n')
kind('monster7', 'monster7.atlas', 'monster3.json', None, 1, (1, 1, 115, 140, 0.7), (50, 115), (0, 0), (0, 0, 1), 'n y n n')
kind('monster8', 'monster8.atlas', 'monster3.json', None, 1, (1, 1, 115, 140, 0.72), (50, 80), (0, 10), (-60, 0, 1), 'n n n n')
kind('monster8 (101)', 'monster8.atlas', 'monster3.json', None, 101, (1, 0.6, 50, 200, 0.8), (90, 60), (-10, 0), (-50, 55, 1), 'n n n n')
kind('monster8 (102)', 'monster8.atlas', 'monster3.json', None, 102, (1.3, 0.6, 90, 200, 0.8), (140, 100), (-20, 0), (-30, 45, 1), 'n n n n')
kind('monster9', 'monster9.atlas', 'monster3.json', None, 1, (1, 1, 115, 140, 0.7), (50, 115), (0, 0), (0, 0, 1), 'n y n n')
kind('warlock/fs1', 'warlock.atlas', 'warlock.json', 'fs1', 1, (1, 1, 140, 140, 0.64), (50, 115), (0, 0), (-29, 40, 1), 'n n n y')
kind('warlock/fs2', 'warlock.atlas', 'warlock.json', 'fs2', 1, (1, 1, 140, 140, 0.64), (50, 115), (0, 0), (-24, 25, 1), 'n n n y')
kind('warlock1', 'warlock1.atlas', 'warlock1.json', None, 1, (1, 1, 140, 140, 0.64), (50, 115), (0, 0), (-9, 20, 1), 'n n n y')
kind('warlock2', 'warlock2.atlas', 'warlock2.json', None, 1, (1, 1, 140, 140, 0.64), (50, 115), (0, 0), (-9, 20, 1), 'n n n y')
assert len(K) == 45, len(K)

# Rows fixed in full: id, form, kind, blood, speed, type, stiff, anim, body, place, flags,
# hit, zone, additions (None: not set by the form), energy (None: not set).
FULL_TEXT = """
1|22|hong1|1000|150|2|0.4|1|0.8 1 100 155 1.1|11 0 1|n n n n|40 90|0 0|-|-
2|25|monster2|1200|20|2|0.3|1|1.8 1 300 358 0.7|22 0 1|n n n n|160 220|20 0|100 10 0.1|-
3|22|monster3|20|100|1|0.4|1|1 1 115 140 0.7|0 0 1|n y n n|50 115|0 0|-|-
4|22|monster4|50|40|1|0.4|1|1 1 115 140 0.7|0 0 4|y n n n|50 80|0 10|-|-
1101|27|monster11/paxingguai01|120|42.5|1|0.6|0.95|1 1 115 140 0.528|-40 60 1|n n y y|80 115|0 0|0 0 0|10
11006|27|monster11/paxingguai01|120|28.9|1|-1|0.95|1 1 115 140 0.528|-40 60 1|n n y y|80 115|0 0|0 0 0|10
1201|27|monster11/paxingguai01|160|50|1|0.4|0.95|1 1 115 140 0.528|-40 60 1|n n y y|80 115|0 0|0 0 0|10
12001|27|monster11/paxingguai01|250|48|1|0.4|0.95|1 1 115 140 0.528|-40 60 1|n n y y|80 115|0 0|0 0 0|10
2101|27|monster11/paxingguai01|150|35|1|0.4|0.82|1 1 115 140 0.528|-40 70 1|n n y y|80 115|0 0|0 0 0|10
2111|27|monster8 (101)|150|62.5|101|0|1|1 0.6 100 200 0.8|-50 55 1|n n n n|90 100|-10 -20|0 0 0|0
2112|27|monster8 (102)|510|20|102|0|1|1.3 0.6 140 200 0.8|-30 45 1|n n n n|140 100|-20 -20|0 0 0|5
2220|27|monster8|280|20|1|0.6|1|1 1 115 140 0.72|-60 0 1|n n n n|50 80|0 100|0 0 0|5
3101|27|monster11/paxingguai01|375|38|1|0.4|0.8|1 1 115 140 0.528|-40 60 1|n n y y|80 115|0 0|0 0 0|10
3110|23|boss_xueqiu/renxingguai_fu|1220|30|1|0.4|0.52|1 1 140 140 0.64|-29 50 1|n n n y|44 99|0 0|0 0 0|-
4101|27|monster11/paxingguai01|900|30.2|1|0.4|0.8|1 1 115 140 0.528|-35 45 1|n n y y|80 115|0 0|0 0 0|10
4181|27|humanoid1/renxiangguai_mao|1900|30|1|0.5|0.5|1 1 140 140 0.64|-34 34 1|n n y y|44 99|0 0|0 0 0|20
4182|27|monster19|1600|33.1|1|0.4|0.8|1 1 115 140 0.704|-45 20 1|n n y y|80 115|0 0|0 0 0|10
4183|27|warlock/fs2|1600|22|1|0.4|0.49|1 1 140 140 0.64|-34 25 1|n n n y|50 115|0 0|0 0 0|20
2104|27|airforce_s|55|40|1|0.48|1.3|1 1 75 140 0.72|-5 5 4|y n n n|50 80|0 0|0 0 0|10
3305|27|airforce_s|2500|50|1|0.58|1.3|1 1 85 140 0.72|-5 5 2|y n y n|50 80|0 0|0 0 0|10
43204|27|monster2|40000|13|2|0.55|0.4|1.8 1 300 358 0.68|20 10 1|n n n n|160 220|20 0|0 0 0|25
43307|27|monster19|1100|22.1|1|0.4|0.8|1 1 115 140 0.704|-35 25 1|n n y y|80 115|0 0|0 0 0|10
992|22|Boss2|2400|9|2|0.3|0.4|3 1 185 210 0.6|0 0 1|n y n n|340 280|0 0|-|-
9922|22|Boss2|7800|8|2|0.3|1|3 1 185 210 0.6|0 0 1|n y n n|340 280|0 0|-|-
9923|22|Boss2|12200|11|2|0.3|1|3 1 185 210 0.6|0 0 1|n y n n|340 280|0 0|-|-
993|22|Boss_ship|4000|8|2|0.3|1|2 1 275 140 0.5|-40 0 1|n n n n|560 400|-40 0|-|-
9932|22|Boss_ship|15000|10|2|0.3|1|2 1 275 140 0.5|-40 0 1|n n n n|560 400|-40 0|-|-
9933|22|Boss_ship|70000|8|2|0.3|1|2 1 275 140 0.5|-40 0 1|n n n n|560 400|-40 0|-|-
994|22|boss_xueguai|12000|9|2|0|0.4|3 1 185 210 0.6|0 0 1|n y n n|340 280|0 0|-|-
9942|22|boss_xueguai|31000|10|2|0|0.4|3 1 185 210 0.6|50 0 1|n n n n|340 280|-40 0|-|-
9943|22|boss_xueguai|75000|8|2|0|0.4|3 1 185 210 0.6|50 0 1|n n n n|340 280|-40 0|-|-
991|22|Boss4_fireman|30000|10|2|0|0.22|3 1 165 140 1|0 0 1|n y n n|100 290|0 0|-|-
9912|22|Boss4_fireman|40000|15|2|0|0.25|3 1 165 140 1|0 0 1|n y n n|100 290|0 0|-|-
9913|22|Boss4_fireman|100000|13|2|0|0.25|3 1 165 140 1|0 0 1|n y n n|100 290|0 0|-|-
995|22|Boss2|1111|10|2|0.3|1|3 1 185 210 0.6|20 0 1|n y n n|250 200|45 0|-|-
81|22|monster4|150|20|1|0.3|1|1 1 135 140 0.7|0 0 1|n y n n|70 70|0 0|-|-
82|22|monster4|1000|20|1|0|1|1 1 115 140 0.7|0 0 1|y n n n|70 70|0 0|-|-
822|22|monster4|1500|20|1|0|1|1 1 115 140 0.7|0 0 1|y n n n|70 70|0 0|-|-
823|22|monster4|4900|20|1|0|1|1 1 115 140 0.7|0 0 1|y n n n|70 70|0 0|-|-
83|22|chicken|1|40|1|0.4|1|1 1 115 140 0.4|0 0 3|y n n n|110 110|0 0|-|-
84|22|monster8|300|40|2|0.4|1|1 1 115 140 1|5 0 3|n n n n|60 250|10 0|-|-
85|26|airforceHX/kongjun_boom01|150|20|1|0.4|1|1 1 115 140 0.7|0 0 3|y n n n|50 80|0 10|0 0 0|-
86|22|monster8|300|20|1|0.4|1|1 1 115 140 0.7|0 0 1|n y n n|50 115|0 0|-|-
87|22|boss3door|300|10|2|0.3|1|3 1 385 210 0.5|40 0 1|n n n n|110 330|-40 0|-|-
872|22|boss3door|800|10|2|0.3|1|3 1 385 210 0.5|40 0 1|n n n n|110 330|-40 0|-|-
873|22|boss3door|1800|10|2|0.3|1|3 1 385 210 0.5|40 0 1|n n n n|110 330|-40 0|-|-
88|22|boss3monster|150|33|1|0.4|1|1.7 1 255 140 0.5|30 0 1|n n n n|50 115|0 0|-|-
882|22|boss3monster|500|26|1|0.4|1|1.7 1 255 140 0.5|30 0 1|n n n n|50 115|0 0|-|-
883|22|boss3monster|1000|33|1|0.4|1|1.7 1 255 140 0.5|30 0 1|n n n n|50 115|0 0|-|-
89|26|warlock/fs1|300|23|1|0.4|1|1.7 1 255 140 0.5|0 0 1|n n n n|50 115|0 0|0 0 0|-
90|26|warlock/fs2|300|23|1|0.4|1|1.7 1 255 140 0.5|0 0 1|n n n n|50 115|0 0|0 0 0|-
91|26|airforceHX/kongjun_boom2|150|20|1|0.4|1|1 1 115 140 0.7|0 0 3|y n n n|50 80|0 10|0 0 0|-
92|22|monster3|150|20|1|0.4|1|1 1 115 140 0.7|0 0 1|n n n n|50 80|0 10|-|-
99|22|monster19|300|20|1|0.4|1|1 1 115 140 0.7|0 0 1|n y n n|50 115|0 0|-|-
1999|23|humanoid1/renxingguai_fu|9999|17|1|0.6|0.54|1 1 140 140 0.64|-29 60 1|n n y y|44 99|0 0|0 0 0|-
10001|22|monster8 (101)|300|10|101|0|1|1.8 0.6 315 240 0.4|0 0 1|n n n n|380 70|0 0|-|-
80601|26|monster11/paxingguai01|150|30.2|1|0.4|0.8|1 1 115 140 0.528|-35 45 1|n n y y|80 115|0 0|180 2.4 -0.1|-
90101|26|monster11/paxingguai01|240|45|1|-1|0.94|1 1 115 140 0.528|-35 45 1|n n y y|80 115|0 0|90 4 -0.1|-
90104|25|monster2|700|18|2|0.55|0.4|1.8 1 300 358 0.68|15 5 1|n n n n|160 220|20 0|500 1.5 -0.05|-
90601|26|monster11/paxingguai01|1320|24.2|1|-1|0.8|1 1 115 140 0.528|-35 45 1|n n y y|80 115|0 0|180 2.4 -0.1|-
90664|26|warlock/fs1|850|0|1|0.6|0.49|1 1 140 140 0.64|-24 25 1|n n n y|50 115|0 0|160 1.5 -0.1|-
91101|25|monster11|900|45|1|-1|0.94|1 1 115 140 0.528|-20 10 1|n n y y|80 115|0 0|90 4 -0.1|-
91219|25|airforce2|310|20|1|0.48|0.53|1 1 115 140 0.6|0 5 4|y n n n|50 80|0 10|40 2 -0.1|-
91253|25|warlock1|1140|12|1|-1|0.49|1 1 140 140 0.64|-9 20 1|n n n y|50 115|0 0|60 1.5 -0.1|-
99999|27|airforceHX/kongjun_gold|250|35|1|-1|0.53|1 1 180 140 0.54|0 15 4|y n n n|50 160|0 0|50 2 -0.1|10
99998|27|airforceHX/kongjun_diamond|350|35|1|-1|0.53|1 1 180 140 0.54|0 15 4|y n n n|50 160|0 0|50 2 -0.1|10
99988|27|airforceHX/kongjun_diamond|450|35|1|-1|0.53|1 1 180 140 0.54|-10 25 2|y n n n|50 160|0 0|0 0 0|9
"""

def num(s):
    v = float(s)
    return int(v) if v == int(v) and 'e' not in s else v

FULL = {}
for line in FULL_TEXT.strip().splitlines():
    f = line.split('|')
    rid = int(f[0])
    body = tuple(num(x) for x in f[8].split())
    place = tuple(num(x) for x in f[9].split())
    r = dict(id=rid, form=int(f[1]), kind=f[2], blood=num(f[3]), speed=num(f[4]), type=int(f[5]),
             stiff=num(f[6]), anim=num(f[7]), body=body, place=place,
             flags=[c == 'y' for c in f[10].split()], hit=tuple(num(x) for x in f[11].split()),
             zone=tuple(num(x) for x in f[12].split()),
             adds=None if f[13] == '-' else tuple(num(x) for x in f[13].split()),
             energy=None if f[14] == '-' else num(f[14]))
    FULL[rid] = r
assert len(FULL) == 67, len(FULL)

# ---- rosters -------------------------------------------------------------------------
PA1 = 'monster11/paxingguai01'; PA2 = 'monster11/paxingguai02'
FU = 'humanoid1/renxingguai_fu'; H2FU = 'humanoid2/renxingguai_fu'; H3FU = 'humanoid3/renxingguai_fu'
LYB1 = 'humanoid1/renxingguai_langyabang'; LYB3 = 'humanoid3/renxingguai_langyabang'
MAO = 'humanoid1/renxiangguai_mao'; AFS = 'airforce_s'; AF1 = 'airforce1'
FUTOU = 'airforceHX/kongjun_futou'; BOOM1 = 'airforceHX/kongjun_boom01'; BOOM2 = 'airforceHX/kongjun_boom2'
XQ = 'boss_xueqiu/renxingguai_fu'; FS1 = 'warlock/fs1'; FS2 = 'warlock/fs2'; H101 = 'monster8 (101)'; H102 = 'monster8 (102)'

def col(d1, d2, d3):
    return {1: d1, 2: d2, 3: d3}

ROSTER = {
    1: {1: col(PA1, PA1, PA1), 2: col(FU, FU, FU), 3: col('monster2_1', H3FU, H3FU),
        4: col(H2FU, H2FU, H2FU), 5: col(AFS, PA2, PA2), 6: col(PA1, 'monster2_1', 'monster2_1'),
        7: col(FU, AFS, AFS), 8: col(AFS, None, None), 9: col(FU, 'monster19', 'monster19'),
        10: col(None, FU, FU), 54: col(None, None, FS2)},
    2: {0: col(FU, FU, FU), 1: col(PA1, PA1, PA1), 2: col(LYB3, LYB3, LYB3), 3: col(PA2, PA2, PA2),
        4: col(AFS, AFS, AFS), 5: col(FUTOU, FUTOU, FUTOU), 6: col(LYB3, None, None),
        7: col(PA2, None, None), 8: col(FUTOU, None, None), 11: col(H101, H101, H101),
        12: col(H102, H102, H102), 13: col(H102, H102, H102), 14: col(H102, H102, H102),
        15: col(H101, H101, H101), 16: col(H102, None, None), 17: col(H102, None, None),
        18: col(H102, None, None), 19: col(BOOM2, BOOM2, BOOM2), 20: col(None, 'monster8', 'monster8'),
        90: col(FUTOU, FUTOU, FUTOU)},
    3: {1: col(PA1, PA1, PA1), 2: col(LYB1, FU, FU), 3: col(PA2, PA2, PA2),
        4: col('monster2_3', 'monster2_3', 'monster2_3'), 5: col(AFS, AFS, AFS),
        6: col(BOOM1, BOOM1, BOOM1), 7: col(AF1, AF1, AF1),
        10: col(XQ, XQ, XQ),
        19: col(None, BOOM2, BOOM2), 53: col(None, None, FS1), 54: col(FS1, FS1, FS2)},
    4: {1: col(PA1, PA1, PA1), 2: col(MAO, FU, FU), 3: col(PA2, PA2, PA2),
        4: col('monster2', 'monster2', 'monster2'), 5: col(AFS, AFS, AFS), 6: col(AF1, AF1, AF1),
        7: col('monster19', 'monster19', 'monster19'), 8: col(BOOM1, BOOM1, BOOM1),
        19: col(None, None, BOOM2), 53: col(None, None, FS1), 54: col(FS2, FS2, FS2),
        81: col(MAO, MAO, MAO), 82: col('monster19', 'monster19', 'monster19'), 83: col(FS2, FS2, FS2)},
}

def rng(a, b):
    return list(range(a, b + 1))

# (chapter, difficulty) -> (base slots, [(group, slots), ...])
LAYOUT = {
    (1, 1): (rng(1, 9), [(0, [6])]),
    (1, 2): (rng(1, 7) + [9, 10], [(g, rng(1, 7) + [9]) for g in range(3)]),
    (1, 3): (rng(1, 7) + [9, 10, 54], [(g, rng(1, 7) + [9, 54]) for g in range(3)]),
    (2, 1): (rng(0, 8) + rng(11, 19) + [90], [(0, rng(1, 5) + rng(11, 18))]),
    (2, 2): (rng(0, 5) + rng(11, 15) + [19, 20, 90], [(g, rng(1, 5) + rng(11, 15) + [19, 20]) for g in range(3)]),
    (2, 3): (rng(0, 5) + rng(11, 15) + [19, 20, 90], [(g, rng(1, 5) + rng(11, 15) + [19, 20]) for g in range(2)]),
    (3, 1): (rng(1, 7) + [10, 54], [(g, rng(1, 7) + [54]) for g in range(5)]),
    (3, 2): (rng(1, 7) + [10, 19, 54], [(g, rng(1, 7) + [19, 54]) for g in range(4)]),
    (3, 3): (rng(1, 7) + [10, 19, 53, 54], [(g, rng(1, 7) + [19, 53, 54]) for g in range(3)]),
    (4, 1): (rng(1, 8) + [54, 81, 82, 83], [(g, rng(1, 8) + [54]) for g in range(4)]),
    (4, 2): (rng(1, 8) + [54, 81, 82, 83], [(g, rng(1, 8) + [54]) for g in range(3)]),
    (4, 3): (rng(1, 8) + [19, 53, 54, 81, 82, 83],
             [(g, rng(1, 8) + [19, 53, 54]) for g in range(3)] + [(3, [3, 4, 7])]),
}

# Sets: id -> kind. 901xx/906xx the endless waves, 911xx/912xx the second set, 806xx PvP.
SETS_ORDER = [
    ('endless', rng(90101, 90108) + rng(90601, 90609) + [90653, 90654, 90619, 90664]),
    ('second', rng(91101, 91108) + rng(91201, 91209) + [91253, 91254, 91219]),
    ('pvp', rng(80601, 80608) + [80653, 80654]),
]
SET_KIND = {}
for base in (90100, 90600, 80600):
    for slot, k in ((1, PA1), (2, FU), (3, PA2), (4, 'monster2'), (5, AFS), (6, AF1),
                    (7, 'monster19'), (8, H2FU)):
        SET_KIND[base + slot] = k
SET_KIND.update({90609: BOOM1, 90619: BOOM2, 90653: FS1, 90654: FS2, 90664: FS1,
                 80653: FS1, 80654: FS2})
for base in (91100, 91200):
    for slot, k in ((1, 'monster11'), (2, 'humanoid1'), (3, 'hong1'), (4, 'monster2'), (5, AFS),
                    (6, AF1), (7, 'monster19')):
        SET_KIND[base + slot] = k
SET_KIND.update({91108: 'humanoid2', 91208: H2FU, 91209: BOOM1, 91219: 'airforce2',
                 91253: 'warlock1', 91254: 'warlock2'})

EARLY_KINDS = ['hong1', 'monster2', 'monster3', 'monster4', 'monster5', 'monster6', 'monster7',
               'monster8', 'monster9']
SINGLES_ORDER = [99, 81, 82, 822, 823, 991, 9912, 9913, 83, 84, 86, 992, 9922, 9923, 995, 993,
                 9932, 9933, 994, 9942, 9943, 87, 872, 873, 88, 882, 883, 89, 90, 91, 92, 85, 1999]

# ---- stats ---------------------------------------------------------------------------
KIND_BLOOD = {
    PA1: 120, FU: 150, LYB1: 200, MAO: 250, H2FU: 180, H3FU: 200, LYB3: 220, PA2: 300,
    'monster2_1': 600, 'monster2_3': 400, 'monster2': 1000, 'monster19': 200, AFS: 44,
    AF1: 60, FUTOU: 80, BOOM1: 60, BOOM2: 60, FS1: 150, FS2: 150,
    'boss_xueqiu/renxingguai_fu': 390, H101: 120, H102: 400, 'monster8': 140,
    'monster11': 120, 'humanoid1': 150, 'humanoid2': 180, 'hong1': 300, 'airforce2': 40,
    'warlock1': 150, 'warlock2': 150,
}
CHAPTER_BLOOD = {1: 1.0, 2: 1.25, 3: 3.125, 4: 7.5}
DIFF_BLOOD = {1: 1.0, 2: 1.6, 3: 3.0}
SET_BLOOD = {901: 2.0, 906: 11.0, 911: 7.5, 912: 9.0, 806: 1.25}
# 43207 stands apart from its slot; the others are the rows whose blood the chapters' plan
# tables state (3101 375, 3201 1300, 3301 3100; 4101 900, 4201 1700, 4301 3500), beyond the
# difficulty factors.
# Chapter 4 hard: groups 0-2 (4-4 to 4-8 hard) rise by small steps over the base row's own
# blood, so that those levels, which also hold the pinned 43204 and 43207, stay winnable by a
# player who buys no diamonds; group 3 keeps the common rule.
GROUP_BLOOD = {(4, 3, 0): 1.02, (4, 3, 1): 1.04, (4, 3, 2): 1.06}
# The fire boss's summons of 4-8 hard (slots 81-83) come while its 100 000 blood is fought:
# 0.6 of the rule, still above the same rows of 4-8 normal.
BOSS_SUMMONS = (81, 82, 83)
SUMMON_BLOOD = {(4, 3): 0.6}
PINNED_BLOOD = {43207: 8000, 3201: 1300, 3301: 3100, 4201: 1700, 4301: 3500}

# kind: speed, stun time, animation speed, cannon energy
KIND_STATS = {
    PA1: (42.5, 0.4, 0.95, 10), FU: (30, 0.4, 0.54, 15), LYB1: (28, 0.4, 0.54, 15),
    MAO: (30, 0.5, 0.5, 20), H2FU: (30, 0.4, 0.54, 15), H3FU: (30, 0.4, 0.54, 15),
    LYB3: (28, 0.4, 0.54, 15), PA2: (25, -1, 0.35, 15), 'monster2_1': (15, 0.55, 0.45, 25),
    'monster2_3': (14, 0.55, 0.45, 25), 'monster2': (13, 0.55, 0.4, 25),
    'monster19': (33.1, 0.4, 0.8, 10), AFS: (40, 0.48, 1.3, 10), AF1: (8, 0.48, 0.85, 20),
    FUTOU: (20, 0.48, 0.53, 10), BOOM1: (20, 0.48, 0.53, 10), BOOM2: (20, 0.48, 0.53, 10),
    FS1: (22, 0.4, 0.49, 20), FS2: (22, 0.4, 0.49, 20),
    'boss_xueqiu/renxingguai_fu': (30, 0.4, 0.52, 20), H101: (62.5, 0, 1, 0),
    H102: (20, 0, 1, 5), 'monster8': (20, 0.6, 1, 5), 'monster11': (45, 0.4, 0.94, 10),
    'humanoid1': (30, 0.4, 0.54, 15), 'humanoid2': (30, 0.4, 0.54, 15),
    'hong1': (25, 0.4, 1, 15), 'airforce2': (20, 0.48, 0.53, 10),
    'warlock1': (12, 0.4, 0.49, 20), 'warlock2': (12, 0.4, 0.49, 20),
}
PA1_CHAPTER = {1: (42.5, 0.95), 2: (35, 0.82), 3: (38, 0.8), 4: (30.2, 0.8)}
AFS_CHAPTER_SPEED = {1: 40, 2: 40, 3: 50, 4: 50}
SET_PA1_SPEED = {901: 45, 911: 45, 906: 24.2, 912: 24.2, 806: 30.2}
# Early set: slots 5-9 (1-4 are fixed rows); the copies 11-19 and 21-29 have 2x and 4x blood.
EARLY_STATS = {5: (80, 60), 6: (50, 40), 7: (100, 50), 8: (300, 20), 9: (150, 30),
               1: (1000, 150), 2: (1200, 20), 3: (20, 100), 4: (50, 40)}

BRUTES = {'monster2', 'hong1', PA2}
FLYERS = {AFS, AF1, BOOM1, BOOM2, FUTOU, 'airforce2'}
WARLOCKS = {FS1, FS2, 'warlock1', 'warlock2'}

def round5(v):
    return max(5, int(round(v / 5.0)) * 5)

def set_additions(prefix, k):
    strong = prefix in (906, 912)
    if k in BRUTES:
        return (500, 1.5, -0.05)
    if k in FLYERS:
        return (40, 2, -0.1)
    if k in WARLOCKS:
        return (160, 1.5, -0.1) if strong else (60, 1.5, -0.1)
    return (180, 2.4, -0.1) if strong else (90, 4, -0.1)

def from_kind(rid, k):
    kd = K[k]
    return dict(id=rid, kind=k, type=kd['type'], body=kd['body'], place=kd['place'],
                flags=list(kd['flags']), hit=kd['hit'], zone=kd['zone'])

def early_row(rid):
    slot = rid % 10
    copy = rid // 10  # 0, 1 or 2
    k = EARLY_KINDS[slot - 1]
    r = from_kind(rid, k)
    blood, speed = EARLY_STATS[slot]
    r.update(form=22, blood=blood * (1, 2, 4)[copy], speed=speed, stiff=0.4, anim=1,
             adds=None, energy=None)
    if copy == 2:
        b = list(r['body']); b[4] = round(b[4] * 1.25, 4); r['body'] = tuple(b)
    return r

def campaign_row(rid, c, d, g, slot, k):
    r = from_kind(rid, k)
    spd, stiff, anim, energy = KIND_STATS[k]
    if k == PA1:
        spd, anim = PA1_CHAPTER[c]
    elif k == AFS:
        spd = AFS_CHAPTER_SPEED[c]
    base = round5(KIND_BLOOD[k] * CHAPTER_BLOOD[c] * DIFF_BLOOD[d])
    if (c, d, g) in GROUP_BLOOD:
        # On the base row's own blood, so that a pinned base row is risen over too.
        blood = round5(PINNED_BLOOD.get(c * 1000 + d * 100 + slot, base) * GROUP_BLOOD[(c, d, g)])
    elif g is None and slot in BOSS_SUMMONS and (c, d) in SUMMON_BLOOD:
        blood = round5(base * SUMMON_BLOOD[(c, d)])
    else:
        gf = 1.0 if g is None else 1.0 + 0.25 * (g + 1)
        blood = round5(KIND_BLOOD[k] * CHAPTER_BLOOD[c] * DIFF_BLOOD[d] * gf)
    blood = PINNED_BLOOD.get(rid, blood)
    form = 23 if rid in (1109, 3110) else 27
    r.update(form=form, blood=blood, speed=spd, stiff=stiff, anim=anim, adds=(0, 0, 0),
             energy=energy if form == 27 else None)
    return r

def set_row(rid, k):
    prefix = rid // 100
    r = from_kind(rid, k)
    spd, stiff, anim, _ = KIND_STATS[k]
    if k == PA1:
        spd = SET_PA1_SPEED[prefix]
        anim = 0.94 if prefix in (901, 911) else 0.8
    if k == AF1 and rid == 80606:
        spd = 10
    slot = rid % 100
    walker = not K[k]['flags'][0]
    if walker and (slot <= 4 or slot in (53, 54)):
        stiff = -1
    blood = round5(KIND_BLOOD[k] * SET_BLOOD[prefix])
    form = 26 if K[k]['skin'] else 25
    r.update(form=form, blood=blood, speed=spd, stiff=stiff, anim=anim,
             adds=set_additions(prefix, k), energy=None)
    return r

def money_row(rid):
    gold = rid % 2 == 1
    k = 'airforceHX/kongjun_gold' if gold else 'airforceHX/kongjun_diamond'
    r = from_kind(rid, k)
    last_pair = rid in (99989, 99988)
    blood = (350 if gold else 450) if last_pair else (250 if gold else 350)
    adds = (50, 2, -0.1) if rid in (99995, 99994, 99991, 99990) else (0, 0, 0)
    r.update(form=27, blood=blood, speed=35, stiff=-1, anim=0.53, adds=adds,
             energy=9 if last_pair else 10)
    return r

def hull_copy(rid):
    r = dict(FULL[10001]); r['id'] = rid
    return r

# ---- assemble ------------------------------------------------------------------------
def build():
    rows = []
    for rid in rng(1, 9) + rng(11, 19) + rng(21, 29):
        rows.append(FULL[rid] if rid in FULL else early_row(rid))
    for d in (1, 2, 3):
        for c in (1, 2, 3, 4):
            base, groups = LAYOUT[(c, d)]
            for slot in base:
                rid = c * 1000 + d * 100 + slot
                k = ROSTER[c][slot][d]
                assert k, (c, d, slot)
                rows.append(FULL[rid] if rid in FULL else campaign_row(rid, c, d, None, slot, k))
            for g, slots in groups:
                for slot in slots:
                    rid = c * 10000 + d * 1000 + g * 100 + slot
                    k = ROSTER[c][slot][d]
                    assert k, (c, d, g, slot)
                    rows.append(FULL[rid] if rid in FULL else campaign_row(rid, c, d, g, slot, k))
    for _, ids in SETS_ORDER:
        for rid in ids:
            rows.append(FULL[rid] if rid in FULL else set_row(rid, SET_KIND[rid]))
    # PvP rows carry the additions of the endless row of the same slot.
    by_id = {r['id']: r for r in rows}
    for rid in rng(80601, 80608) + [80653, 80654]:
        by_id[rid]['adds'] = by_id[rid - 80600 + 90600]['adds']
    for rid in SINGLES_ORDER:
        rows.append(FULL[rid])
    for rid in rng(10001, 10004):
        rows.append(FULL[rid] if rid in FULL else hull_copy(rid))
    for rid in range(99999, 99987, -1):
        rows.append(FULL[rid] if rid in FULL else money_row(rid))
    return rows

def check(rows):
    ids = [r['id'] for r in rows]
    assert len(ids) == 600 and len(set(ids)) == 600, len(ids)
    forms = {}
    for r in rows:
        forms[r['form']] = forms.get(r['form'], 0) + 1
    assert forms == {22: 58, 25: 31, 27: 483, 26: 25, 23: 3}, forms
    counts = {}
    for r in rows:
        counts[r['kind']] = counts.get(r['kind'], 0) + 1
    expected = {'airforce1': 33, 'airforce2': 1, 'airforce_s': 52, BOOM1: 31, BOOM2: 23,
                'airforceHX/kongjun_diamond': 6, FUTOU: 13, 'airforceHX/kongjun_gold': 6,
                'Boss2': 4, 'boss3door': 3, 'boss3monster': 3, 'Boss4_fireman': 3, 'Boss_ship': 3,
                'boss_xueguai': 3, 'boss_xueqiu/renxingguai_fu': 3, 'chicken': 1, 'hong1': 5,
                'humanoid1': 2, MAO: 8, FU: 37, LYB1: 6, 'humanoid2': 1, H2FU: 13, H3FU: 8,
                LYB3: 10, 'monster11': 2, PA1: 51, PA2: 50, 'monster19': 31, 'monster2': 22,
                'monster2_1': 9, 'monster2_3': 15, 'monster3': 4, 'monster4': 7, 'monster5': 3,
                'monster6': 3, 'monster7': 3, 'monster8': 12, H101: 22, H102: 33, 'monster9': 3,
                FS1: 23, FS2: 27, 'warlock1': 1, 'warlock2': 1}
    assert counts == expected, {k: (counts.get(k), v) for k, v in expected.items() if counts.get(k) != v}
    for r in rows:
        if r['type'] in (101, 102):
            assert r['kind'] in (H101, H102)
    # A tuned group still rises over the base roster, the group before it and the same row of
    # the easier difficulty, and stays under the group after it (43307 is fixed far below).
    blood = {r['id']: r['blood'] for r in rows}
    for (c, d, g) in GROUP_BLOOD:
        for slot in dict(LAYOUT[(c, d)][1])[g]:
            rid = c * 10000 + d * 1000 + g * 100 + slot
            lower = [c * 1000 + d * 100 + slot, rid - 100 if g else None, rid - 1000]
            for other in (o for o in lower if o in blood):
                assert blood[other] < blood[rid], (other, rid)
            if rid + 100 in blood and rid + 100 not in FULL:
                assert blood[rid + 100] > blood[rid], (rid, rid + 100)
    for (c, d) in SUMMON_BLOOD:
        for slot in BOSS_SUMMONS:
            rid = c * 1000 + d * 100 + slot
            assert blood[rid - 100] < blood[rid], (rid - 100, rid)

def cfloat(v):
    if isinstance(v, bool):
        raise TypeError
    if float(v) == int(v):
        return '%d' % int(v)
    s = repr(float(v))
    return s + 'f'

def cbool(b):
    return 'true' if b else 'false'

def cstr(s):
    return 'nullptr' if s is None else '"%s"' % s

def emit(rows):
    out = []
    out.append('// Written by tools/monster_rows/generate.py; edit the generator, not this file.')
    out.append('// The rules for rows not fixed in full are in the generator\'s notes.')
    out.append('#include "data/tables/MonsterRows.h"')
    out.append('')
    out.append('namespace tables {')
    out.append('')
    out.append('// form, id, blood, speed, type, stun, anim, body (5), overgo, place (3), air, hit size,')
    out.append('// hit zone, atlas, json, fear, hit-fly, additions (3), skin, energy, boss blood part.')
    out.append('// clang-format off')
    out.append('const MonsterRow kMonsterRows[] = {')
    for r in rows:
        kd = K[r['kind']]
        adds = r['adds'] or (0, 0, 0)
        skin = kd['skin'] if r['form'] in (23, 26, 27) else None
        energy = r['energy'] if r['form'] == 27 else 20
        part = {992: '"2200"', 9922: '"7600"', 9923: '"12000"'}.get(r['id'], 'nullptr')
        air, overgo, fear, hitfly = r['flags']
        b = r['body']; p = r['place']
        fields = [str(r['form']), str(r['id']), cfloat(r['blood']), cfloat(r['speed']), str(r['type']),
                  cfloat(r['stiff']), cfloat(r['anim'])] + [cfloat(x) for x in b] + [
                  cbool(overgo), cfloat(p[0]), cfloat(p[1]), str(p[2]), cbool(air),
                  cfloat(r['hit'][0]), cfloat(r['hit'][1]), cfloat(r['zone'][0]), cfloat(r['zone'][1]),
                  cstr(kd['atlas']), cstr(kd['json']), cbool(fear), cbool(hitfly)] + [
                  cfloat(x) for x in adds] + [cstr(skin), cfloat(energy), part]
        out.append('    {' + ', '.join(fields) + '},')
    out.append('};')
    out.append('// clang-format on')
    out.append('')
    out.append('const std::size_t kMonsterRowCount = sizeof(kMonsterRows) / sizeof(kMonsterRows[0]);')
    out.append('')
    out.append('} // namespace tables')
    return '\n'.join(out) + '\n'

if __name__ == '__main__':
    rows = build()
    check(rows)
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
    path = os.path.join(root, 'Classes', 'data', 'tables', 'MonsterRows.cpp')
    # --out FILE writes elsewhere, so the committed table can be compared with a fresh one.
    args = sys.argv[1:]
    if args[:1] == ['--out'] and len(args) == 2:
        path = args[1]
    elif args:
        sys.exit('usage: generate.py [--out FILE]')
    with open(path, 'w') as fh:
        fh.write(emit(rows))
    print('wrote %d rows to %s' % (len(rows), path))
