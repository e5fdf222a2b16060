#!/usr/bin/env python3
"""Writes the game's two CSV tables, assets/maskInfo.csv and assets/taskInfo_break.csv.

The tables are data: edit them here and run the script again (it overwrites both files).
Format of both: one record per line ending in a line feed, fields separated by ",", no
header, no quoting and no empty field ("empty" marks a missing value in the mask table).
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = 5          # owned levels 1..5; row 0 describes a mask before it is owned
STARS = LEVELS - 1  # stars shown; a level L lights L - 1 of them


def ramp(first, last):
    """LEVELS values from first to last, evenly spaced, as integers."""
    step = (last - first) / (LEVELS - 1)
    return [int(round(first + step * i)) for i in range(LEVELS)]


def flat(value):
    return [value] * LEVELS


# id: (name, quality, [property ramps by key "1", "2", ...], description)
# The battle reads the keys it needs: see the comment on each mask.
MASKS = {
    1: ("双子面具", 2, [ramp(50, 70)], "每次发射两枚炮弹"),                      # "1" attack % of each twin ball
    2: ("疾风面具", 1, [ramp(10, 30)], "提高自动射击速度"),                      # "1" fire-rate bonus %
    3: ("财神面具", 2, [ramp(10, 30)], "胜利时额外获得金币"),                    # "1" gold bonus %
    4: ("巨炮面具", 2, [ramp(20, 40), ramp(200, 300)], "几率发射巨型炮弹"),      # "1" chance %, "2" attack %
    5: ("箭雨面具", 3, [ramp(30, 70), ramp(30, 22)], "召唤箭雨攻击敌人"),        # "1" arrow attack, "2" cool-down s
    6: ("投石面具", 1, [ramp(60, 100)], "炮弹落地后弹起再次攻击"),              # "1" second-landing attack %
    7: ("寒冰面具", 2, [ramp(30, 50), ramp(10, 30)], "冰冻弹改为减速弹"),      # "1" slow %, "2" ice cool-down cut %
    8: ("投石车面具", 3, [ramp(200, 400), ramp(25, 17)], "投出石块"),           # "1" stone attack, "2" cool-down s
    9: ("地雷面具", 1, [flat(1)], "战斗开始多一颗地雷"),                        # extra mine (no value read)
    10: ("冰霜面具", 1, [ramp(300, 400)], "冰冻弹范围扩大"),                    # wider freezing range (display %)
    11: ("小鸡面具", 3, [ramp(30, 22)], "放出小鸡冲向敌人"),                    # "1" cool-down s
    12: ("神鬼面具", 3, [ramp(20, 40), ramp(20, 40), ramp(8, 12)], "随机获得神力或鬼速"),  # god %, ghost %, s
    13: ("毒刺面具", 2, [flat(5)], "发射毒刺"),                                  # cool-down fixed at 5 s
    14: ("诅咒面具", 2, [ramp(20, 40)], "巫师的法术变为诅咒"),                  # curse (display value)
    15: ("树人面具", 3, [ramp(5, 9), ramp(30, 22)], "投出大树阻挡敌人"),        # "1" tree life s, "2" cool-down s
    16: ("神力量面具", 4, [ramp(30, 50), ramp(8, 12), ramp(40, 32), ramp(5, 15)], "短时间内攻击大增"),
    17: ("鬼敏捷面具", 4, [ramp(30, 50), ramp(8, 12), ramp(40, 32), ramp(5, 15)], "短时间内技能冷却缩短"),
    18: ("击飞面具", 4, [ramp(150, 350), ramp(25, 17), ramp(5, 15)], "铁球击飞敌人"),  # attack, cool-down, gold %
    19: ("恐惧面具", 4, [ramp(30, 22), ramp(5, 15)], "吓退所有敌人"),          # cool-down s, gold %
    20: ("钢铁面具", 3, [flat(7)], "发射激光七秒"),                             # laser seconds (display)
    21: ("机甲面具", 3, [ramp(100, 200)], "召唤机甲助战"),                      # robot strength (display)
    22: ("勇士面具", 1, [ramp(5, 15)], "勇士的象征"),
    23: ("雷球面具", 4, [ramp(200, 400), ramp(25, 17), ramp(5, 15)], "发射雷球"),  # attack, cool-down, gold %
    24: ("猎人面具", 1, [ramp(5, 15)], "猎人的象征"),
    25: ("牛魔面具", 1, [ramp(5, 15)], "牛魔的象征"),
    26: ("狐仙面具", 1, [ramp(5, 15)], "狐仙的象征"),
    27: ("海盗面具", 1, [ramp(5, 15)], "海盗的象征"),
    28: ("骑士面具", 2, [ramp(8, 20)], "骑士的象征"),
    29: ("巫师面具", 2, [ramp(8, 20)], "巫师的象征"),
    30: ("熊猫面具", 2, [ramp(8, 20)], "熊猫的象征"),
    31: ("老虎面具", 2, [ramp(8, 20)], "老虎的象征"),
    32: ("猴王面具", 2, [ramp(8, 20)], "猴王的象征"),
    33: ("龙王面具", 3, [ramp(10, 25)], "龙王的象征"),
    34: ("凤凰面具", 3, [ramp(10, 25)], "凤凰的象征"),
    35: ("麒麟面具", 3, [ramp(10, 25)], "麒麟的象征"),
    36: ("雪人面具", 2, [ramp(8, 20)], "雪人的象征"),
    37: ("火焰面具", 2, [ramp(8, 20)], "火焰的象征"),
    38: ("雷神面具", 3, [ramp(10, 25)], "雷神的象征"),
    39: ("战神面具", 4, [ramp(12, 30)], "战神的象征"),
    40: ("武圣面具", 4, [ramp(12, 30)], "武圣的象征"),
}

# Masks the shop sells; the shop catalogue lists the same six.
ON_SALE = {5, 11, 16, 17, 18, 19}

# Upgrade prices from level 1..4 by quality; grades 1-2 pay gold (type 2), 3-4 diamonds (type 3).
PRICES = {1: (2, [2000, 4000, 8000, 16000]), 2: (2, [3000, 6000, 12000, 24000]),
          3: (3, [20, 40, 80, 160]), 4: (3, [30, 60, 120, 240])}


def mask_rows():
    rows = []
    for mask_id in sorted(MASKS):
        name, quality, props, text = MASKS[mask_id]
        price_type, prices = PRICES[quality]
        for level in range(LEVELS + 1):
            at = max(level, 1) - 1
            price = prices[at] if level < LEVELS else 0
            values = [str(p[at]) for p in props] + ["empty"] * (6 - len(props))
            rows.append([str(mask_id), name, str(level), str(price), str(price_type), str(len(props)),
                         "mask_property_%d.sbi" % mask_id, text] + values +
                        ["1" if mask_id in ON_SALE else "0", str(mask_id), str(quality), str(STARS)])
    return rows


# Main tasks, one per counted event, floor by floor. Per task: UDID, goal, kind of counting
# (0 counts while closed too, 1 only while open), go-to target and the picture/description.
# Fields: (udid, max progress, count state, jump type, description)
FLOORS = [
    [(10056, 1, 0, 0, "完成第一场战斗")],
    [(10052, 1, 0, 121, "通过第一章第二关"), (10057, 1, 0, 997, "升级一次普通炮弹")],
    [(10064, 1, 0, 131, "通过第一章第三关"), (10001, 3, 1, 112, "一发冰冻弹冻住三个敌人"),
     (10018, 1, 0, 992, "领取一次每日任务奖励")],
    [(10058, 1, 0, 141, "通过第一章第四关"), (10032, 5, 0, 112, "引爆五颗地雷"),
     (10036, 1, 0, 112, "使用一次自动瞄准"), (88888, 1, 0, 0, "打开一次设置")],
    [(10053, 1, 0, 151, "通过第一章第五关"), (10055, 3, 0, 998, "装备双子面具赢得三场战斗"),
     (10040, 1, 0, 0, "获得双子面具"), (10044, 1, 0, 998, "获得一个面具")],
    [(10054, 1, 0, 161, "通过第一章第六关"), (10002, 3, 1, 112, "一个防御球压住三个敌人"),
     (10067, 1, 0, 998, "升级一次双子面具"), (10073, 1, 0, 997, "升级一次防御球")],
    [(10060, 1, 0, 171, "简单难度通过第一章第七关"), (10003, 3, 1, 112, "一颗地雷炸死三个敌人"),
     (10020, 5, 0, 112, "首次通过五个关卡"), (10019, 1, 0, 998, "升级一次任意面具")],
    [(10061, 1, 0, 181, "通过第一章第八关"), (10004, 5, 1, 112, "能量满之前击落五个飞行敌人"),
     (10006, 1, 1, 112, "不让敌船登陆赢得战斗"), (10041, 1, 0, 0, "获得财神面具")],
    [(10017, 1, 0, 122, "普通难度赢得一场战斗"), (10008, 500, 0, 998, "财神面具额外获得五百金币"),
     (10007, 3, 1, 112, "一场战斗击沉三艘敌船"), (10033, 20, 0, 112, "引爆二十颗地雷")],
    [(10079, 1, 0, 182, "普通难度通过第一章第八关"), (10009, 1, 1, 112, "不让冰块被击中赢得战斗"),
     (10010, 10, 1, 112, "一场战斗击中冰块十次"), (10062, 1, 0, 993, "参加一次夺宝模式")],
    [(10021, 10, 0, 112, "首次通过十个关卡"), (10026, 1000, 0, 993, "夺宝模式获得一千金币"),
     (10011, 5, 1, 112, "一场战斗击杀五个加速的敌人"), (10042, 1, 0, 0, "获得寒冰面具")],
    [(10080, 1, 0, 282, "普通难度通过第二章第八关"), (10012, 10, 0, 112, "击中冲锋中的敌人十次"),
     (10046, 5, 1, 112, "一场战斗用冰冻弹击中冰块五次"), (10071, 1, 0, 987, "用钻石购买一次体力")],
    [(10022, 15, 0, 112, "首次通过十五个关卡"), (10013, 3, 1, 112, "一场战斗击杀三个精英敌人"),
     (10037, 5, 0, 112, "使用五次自动瞄准"), (10075, 1, 0, 985, "购买一次自动瞄准")],
    [(10023, 20, 0, 112, "首次通过二十个关卡"), (10045, 5, 1, 112, "一颗地雷炸死五个敌人"),
     (10049, 5, 1, 112, "一场战斗用射飞弹击中冰块五次"), (10065, 20, 0, 112, "发射二十枚射飞弹")],
    [(10024, 25, 0, 112, "首次通过二十五个关卡"), (10047, 5, 1, 112, "一个防御球压住五个敌人"),
     (10051, 5, 1, 112, "一场战斗用防御球击中冰块五次"), (10043, 1, 0, 0, "获得巨炮面具")],
    [(10025, 30, 0, 112, "首次通过三十个关卡"), (10050, 5, 1, 112, "一发冰冻弹冻住五个敌人"),
     (10005, 10, 1, 998, "一场战斗用面具击飞十个敌人"), (10027, 5000, 0, 993, "夺宝模式累计获得五千金币")],
    [(10014, 50, 0, 998, "箭雨命中五十次"), (10015, 30, 0, 998, "小鸡炸死三十个敌人"),
     (10016, 30, 0, 998, "投石车砸中三十个敌人"), (10076, 1, 0, 986, "购买箭雨面具")],
    [(10066, 20, 0, 998, "发射二十次击飞铁球"), (10077, 1, 0, 986, "购买小鸡面具"),
     (10034, 50, 0, 112, "引爆五十颗地雷"), (10038, 20, 0, 112, "使用二十次自动瞄准")],
    [(10078, 1, 0, 986, "购买击飞面具"), (10072, 5, 0, 998, "双子面具升级五次"),
     (10028, 20000, 0, 993, "夺宝模式累计获得两万金币"), (10031, 3, 0, 994, "发送三次好友邀请")],
    [(10035, 100, 0, 112, "引爆一百颗地雷"), (10039, 50, 0, 112, "使用五十次自动瞄准"),
     (10063, 100, 0, 112, "使用一百次自动瞄准"), (10029, 50000, 0, 993, "夺宝模式累计获得五万金币")],
]

# Task ids whose reward is diamonds (the analytics report names exactly these).
DIAMOND_TASKS = {2, 4, 5, 6, 7, 8, 12, 13, 14, 15, 18, 19, 20, 23, 25, 26, 29, 30, 31, 32, 33, 34,
                 36, 40, 42, 44, 46, 50, 51, 54, 56, 57, 60, 61}
# Masks given by main tasks (the mask screens say so for exactly these three).
MASK_TASKS = {17: 8, 35: 12, 53: 15}


def reward(task_id, floor):
    """(reward type, amount): 1 gold, 2 strength, 3 auto-aim uses, 4 diamonds, 5 a mask."""
    if task_id in MASK_TASKS:
        return 5, MASK_TASKS[task_id]
    if task_id in DIAMOND_TASKS:
        return 4, 10 + 5 * (floor // 4)
    kind = task_id % 3
    if kind == 0:
        return 2, 5
    if kind == 1:
        # The first task pays 250: with 1-1 and 1-2 it pays for the 500-gold upgrade the opening
        # guide's hand points at.
        return 1, 250 if task_id == 1 else 200 * floor
    return 3, 2


def task_rows():
    rows = []
    task_id = 0
    for floor, tasks in enumerate(FLOORS, start=1):
        for index, (udid, goal, count_state, jump, text) in enumerate(tasks):
            task_id += 1
            # The first task of a floor is of kind 1: claiming it opens the condition-1 tasks
            # of the next floor; the condition-2 tasks open when two tasks of a floor are claimed.
            task_type = 1 if index == 0 else 2
            condition = 1 if floor <= 2 or index < 2 else 2
            reward_type, amount = reward(task_id, floor)
            rows.append([str(task_id), text, str(task_type), str(goal), str(count_state),
                         "task_name_%d.png" % task_id, str(reward_type), str(amount), str(condition),
                         str(udid), "0", "0", str(jump), str(floor)])
    return rows


# The new-mask badge and the menu's mask bar look at masks 1 to 21 only: a task that gave a
# mask above 21 would give it unseen.
HIGHEST_TASK_MASK = 21


def check_task_rows(rows):
    for row in rows:
        if row[6] == "5" and not 1 <= int(row[7]) <= HIGHEST_TASK_MASK:
            sys.exit("task %s awards mask %s; main tasks award masks 1 to %d only"
                     % (row[0], row[7], HIGHEST_TASK_MASK))
    return rows


def write(name, rows):
    for row in rows:
        for field in row:
            if not field or "," in field or "\n" in field:
                sys.exit("bad field %r in %s" % (field, name))
    with open(os.path.join(ROOT, "assets", name), "w", encoding="utf-8", newline="\n") as out:
        for row in rows:
            out.write(",".join(row) + "\n")


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "assets"), exist_ok=True)
    write("maskInfo.csv", mask_rows())
    write("taskInfo_break.csv", check_task_rows(task_rows()))
