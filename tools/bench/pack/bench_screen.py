#!/usr/bin/env python3
"""Writes scenes/bench_screen.json: the bench's 200-node screen (a root layer, 9 layers, 140
sprites of the four bench textures, 50 labels) with a timeline that moves and fades a share
of the nodes. Run it again after changing the counts; the build turns the JSON into a scene
file with the resource-pack generator."""
import json
import os

LAYERS, SPRITES, LABELS = 9, 140, 50


def position(x, y):
    return {"name": "position", "type": "Position", "value": [x, y, 0]}


def sprite(n):
    node = {"class": "E2DSprite", "properties": [
        position(40 + (n * 37) % 1056, 40 + (n * 53) % 560),
        {"name": "displayFrame", "type": "SpriteFrame", "value": ["", "bench_sprite_%d.png" % (n % 4)]},
        {"name": "scale", "type": "ScaleLock", "value": [0.5, 0.5, 0]}]}
    if n % 4 == 0:
        node["animated"] = [{"timeline": "intro", "tracks": [
            {"name": "opacity", "type": "Byte", "keyframes": [
                {"time": 0, "value": 0, "easing": "linear"}, {"time": 0.5, "value": 255}]},
            {"name": "scale", "type": "ScaleLock", "keyframes": [
                {"time": 0, "value": [0.2, 0.2], "easing": "cubicOut"}, {"time": 0.5, "value": [0.5, 0.5]}]}]}]
    return node


def label(n):
    return {"class": "E2DLabelTTF", "properties": [
        position(60 + (n * 71) % 1000, 30 + (n * 41) % 580),
        {"name": "fontName", "type": "FontTTF", "value": "sans-serif"},
        {"name": "fontSize", "type": "FloatScale", "value": [18, 0]},
        {"name": "string", "type": "Text", "value": "Item %d" % n},
        {"name": "color", "type": "Color3", "value": [240, 240, 200]}]}


def main():
    layers = [{"class": "E2DLayer", "properties": [
        {"name": "contentSize", "type": "Size", "value": [1136, 640, 0]}], "children": []} for _ in range(LAYERS)]
    for n in range(SPRITES):
        layers[n % LAYERS]["children"].append(sprite(n))
    for n in range(LABELS):
        layers[n % LAYERS]["children"].append(label(n))
    document = {
        "timelines": [{"name": "intro", "id": 0, "duration": 0.5}],
        "autoPlay": "intro",
        "root": {"class": "E2DLayer", "properties": [
            {"name": "contentSize", "type": "Size", "value": [1136, 640, 0]}], "children": layers}}
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "scenes", "bench_screen.json"), "w") as out:
        json.dump(document, out, separators=(",", ":"))
        out.write("\n")


if __name__ == "__main__":
    main()
