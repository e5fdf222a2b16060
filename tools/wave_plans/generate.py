#!/usr/bin/env python3
"""Writes the wave-plan classes of Classes/waves/CheckPointInfo/ from the plan data in plans/.

Every plan class is straight-line code: one addmonster call per record, in the written
order. Whatever a data file derives (a copy of a shared list, ids raised and times lowered)
is worked out here, so the classes hold plain values only.

Data files (plans/*.txt), one statement a line, '#' starts a comment:

  list NAME            a shared record list, used by plans that copy it; closed by 'end'
  plan NAME [boss ID]  a plan with its records, closed by 'end'; ID is its one boss record
  plan NAME = SOURCE [id+N | id-N] [time+T | time-T]
                       the records of a list or plan, record for record, ids and times shifted
  plan NAME empty      a plan that writes no records at all
  TIME ID              one record inside a block: spawn time in seconds, monster id

Plan names: a campaign level key (111), Endless_1..15, HitAirForce_1..15, PVP_1, and
FireManEscort_1..3 (the fire boss's escort lists, built by GameConfig, not plan classes).
A campaign key that no file names yet is written as an empty class and listed as still to
author. Times are written as the shortest text that gives the same single-precision value.

The generator refuses, naming file and line and writing nothing: a malformed line, a time
that is not a finite number of 0 or more, an id without a row in the monster table
(Classes/data/tables/MonsterRows.cpp), a name given twice or outside the names above, and a copy
of something not defined.

Run: python3 tools/wave_plans/generate.py             (from the repository root)
     python3 tools/wave_plans/generate.py --check     (fails when the written files are stale)
"""
import argparse
import os
import re
import struct
import sys
from decimal import Decimal, InvalidOperation

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))

# Generated files keep the generator's layout: the formatter is told to leave them alone.
HEADER = ('// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/%s;\n'
          '// edit the generator or its data, not this file.\n// clang-format off\n')
TABLE_HEADER = ('// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;\n'
                '// edit the generator or its data, not this file.\n// clang-format off\n')


class Refusal(Exception):
    pass


def f32(value):
    return struct.unpack('<f', struct.pack('<f', value))[0]


def shortest(value):
    """The shortest decimal text that reads back as the same single-precision value."""
    x = f32(value)
    for digits in range(1, 10):
        text = '%.*g' % (digits, x)
        # Positional text only: '%g' turns 10 into '1e+01' at one digit.
        if 'e' not in text and f32(float(text)) == x:
            break
    if '.' not in text and 'e' not in text:
        text += '.0'
    return text


def campaign_keys():
    keys = []
    for chapter in range(1, 7):
        levels = 8 if chapter <= 4 else 6
        for level in range(1, levels + 1):
            for difficulty in range(1, 4):
                keys.append(chapter * 100 + level * 10 + difficulty)
    keys.append(479)
    return sorted(keys)


CAMPAIGN_KEYS = campaign_keys()
SERIES = [('Endless', 15), ('HitAirForce', 15), ('PVP', 1)]


def class_names():
    names = [str(k) for k in CAMPAIGN_KEYS]
    for series, count in SERIES:
        names += ['%s_%d' % (series, n) for n in range(1, count + 1)]
    return names


PLAN_NAMES = class_names()
ESCORT_NAMES = ['FireManEscort_%d' % d for d in (1, 2, 3)]


def class_name(name):
    return 'CheckPointInfo_' + name


def file_stem(name):
    # Campaign plans spell their key with underscores: CheckPointInfo_1_8_2.
    if name.isdigit():
        return 'CheckPointInfo_' + '_'.join(name)
    return 'CheckPointInfo_' + name


def monster_ids(rows_path):
    try:
        with open(rows_path, encoding='utf-8') as fh:
            text = fh.read()
    except OSError as err:
        raise Refusal('%s: cannot be read (%s)' % (rows_path, err.strerror))
    ids = {int(m.group(1)) for m in re.finditer(r'^\s*\{\d+, (-?\d+),', text, re.M)}
    if not ids:
        raise Refusal('%s: no monster rows found' % rows_path)
    return ids


def parse_time(text, where):
    try:
        value = Decimal(text)
    except InvalidOperation:
        raise Refusal('%s: time "%s" is not a number' % (where, text))
    if not value.is_finite():
        raise Refusal('%s: time "%s" is not finite' % (where, text))
    if value < 0:
        raise Refusal('%s: time "%s" is negative' % (where, text))
    if value > Decimal('1e6'):
        raise Refusal('%s: time "%s" is out of range' % (where, text))
    return value


def parse_int(text, where, what):
    if not re.fullmatch(r'-?\d+', text):
        raise Refusal('%s: %s "%s" is not a whole number' % (where, what, text))
    return int(text)


class Entry:
    def __init__(self, name, kind, source, line):
        self.name = name
        self.kind = kind          # 'list', 'plan', 'empty', 'copy'
        self.source = source      # data file name
        self.line = line
        self.records = []         # (time Decimal, id, line)
        self.boss = None
        self.copy = None          # (source name, id shift, time shift)


def parse_file(path, entries):
    source = os.path.basename(path)
    try:
        with open(path, encoding='utf-8') as fh:
            lines = fh.read().split('\n')
    except OSError as err:
        raise Refusal('%s: cannot be read (%s)' % (path, err.strerror))
    current = None
    for number, raw in enumerate(lines, 1):
        where = '%s:%d' % (source, number)
        words = raw.split('#', 1)[0].split()
        if not words:
            continue
        head = words[0]
        if head in ('list', 'plan'):
            if current:
                raise Refusal('%s: "%s" inside the block of %s (missing "end")' % (where, head, current.name))
            if len(words) < 2:
                raise Refusal('%s: "%s" needs a name' % (where, head))
            name = words[1]
            if name in entries:
                first = entries[name]
                raise Refusal('%s: %s is already defined at %s:%d' % (where, name, first.source, first.line))
            if head == 'list':
                if not re.fullmatch(r'[A-Za-z_][A-Za-z0-9_]*', name) or name in PLAN_NAMES or name in ESCORT_NAMES:
                    raise Refusal('%s: list name "%s" must be a plain word that is no plan name' % (where, name))
            elif name not in PLAN_NAMES and name not in ESCORT_NAMES:
                raise Refusal('%s: "%s" is not a plan name (a level key, Endless_N, HitAirForce_N, PVP_1 or FireManEscort_N)' % (where, name))
            rest = words[2:]
            if head == 'list':
                if rest:
                    raise Refusal('%s: unexpected "%s" after the list name' % (where, ' '.join(rest)))
                entry = Entry(name, 'list', source, number)
                current = entry
            elif not rest:
                entry = Entry(name, 'plan', source, number)
                current = entry
            elif rest[0] == 'boss':
                if len(rest) != 2:
                    raise Refusal('%s: "boss" needs exactly one id' % where)
                if name in ESCORT_NAMES:
                    raise Refusal('%s: an escort list has no boss' % where)
                entry = Entry(name, 'plan', source, number)
                entry.boss = (parse_int(rest[1], where, 'boss id'), number)
                current = entry
            elif rest == ['empty']:
                entry = Entry(name, 'empty', source, number)
            elif rest[0] == '=':
                if len(rest) < 2:
                    raise Refusal('%s: "=" needs the name of a list or plan' % where)
                id_shift, time_shift = 0, Decimal(0)
                for word in rest[2:]:
                    m = re.fullmatch(r'(id|time)([+-])(.+)', word)
                    if not m:
                        raise Refusal('%s: "%s" is neither id+N, id-N, time+T nor time-T' % (where, word))
                    sign = 1 if m.group(2) == '+' else -1
                    if m.group(1) == 'id':
                        id_shift = sign * parse_int(m.group(3), where, 'id shift')
                    else:
                        shift = parse_time(m.group(3), where)
                        time_shift = shift if sign > 0 else -shift
                entry = Entry(name, 'copy', source, number)
                entry.copy = (rest[1], id_shift, time_shift)
            else:
                raise Refusal('%s: unexpected "%s" after the plan name' % (where, ' '.join(rest)))
            entries[name] = entry
        elif head == 'end':
            if not current:
                raise Refusal('%s: "end" without an open list or plan' % where)
            if len(words) != 1:
                raise Refusal('%s: unexpected text after "end"' % where)
            current = None
        else:
            if not current:
                raise Refusal('%s: a record outside any list or plan' % where)
            if len(words) != 2:
                raise Refusal('%s: a record is a time and a monster id, got "%s"' % (where, raw.strip()))
            current.records.append((parse_time(words[0], where), parse_int(words[1], where, 'monster id'), number))
    if current:
        raise Refusal('%s:%d: the block of %s has no "end"' % (source, current.line, current.name))


def resolve(entries, ids):
    """Expands every plan to (time text, id) records; checks ids and times."""
    done = {}

    def expand(name, chain):
        entry = entries[name]
        if name in done:
            return done[name]
        where_of = lambda line: '%s:%d' % (entry.source, line)
        if entry.kind == 'copy':
            ref, id_shift, time_shift = entry.copy
            if ref not in entries:
                raise Refusal('%s: %s copies "%s", which is not defined' % (where_of(entry.line), name, ref))
            if ref in chain:
                raise Refusal('%s: %s copies itself through %s' % (where_of(entry.line), name, ref))
            base = expand(ref, chain + [name])
            records = []
            for time, mid, _ in base:
                new_time, new_id = time + time_shift, mid + id_shift
                if new_time < 0:
                    raise Refusal('%s: %s gives the negative time %s' % (where_of(entry.line), name, new_time))
                if new_id not in ids:
                    raise Refusal('%s: %s gives monster id %d, which has no monster row' % (where_of(entry.line), name, new_id))
                records.append((new_time, new_id, entry.line))
        else:
            for _, mid, line in entry.records:
                if mid not in ids:
                    raise Refusal('%s: monster id %d has no monster row' % (where_of(line), mid))
            records = list(entry.records)
        if entry.boss and entry.boss[0] not in ids:
            raise Refusal('%s: boss id %d has no monster row' % (where_of(entry.boss[1]), entry.boss[0]))
        done[name] = records
        return records

    plans = {}
    for name, entry in entries.items():
        records = expand(name, [])
        if entry.kind == 'list':
            continue
        texts = [(shortest(float(t)), mid) for t, mid, _ in records]
        boss = entry.boss[0] if entry.boss else None
        if entry.kind == 'copy' and entries[entry.copy[0]].kind == 'plan' and entries[entry.copy[0]].boss:
            boss = entries[entry.copy[0]].boss[0] + entry.copy[1]
            if boss not in ids:
                raise Refusal('%s:%d: %s gives boss id %d, which has no monster row' % (entry.source, entry.line, name, boss))
        plans[name] = dict(records=texts, boss=boss, empty=(entry.kind == 'empty'), source=entry.source)
    return plans


def literal(text):
    return text + 'f'


def class_files(name, plan):
    cls = class_name(name)
    stem = file_stem(name)
    source = plan['source'] if plan else None
    header = HEADER % source if source else TABLE_HEADER
    # Empty by design or not written yet: the class keeps the empty lists init gives it.
    writes = bool(plan) and not plan['empty']
    h = [header, '#pragma once\n', '#include "waves/GameWaveInfo.h"\n', '\n']
    h.append('class %s : public GameWaveInfo {\n' % cls)
    h.append('public:\n')
    h.append('    static %s* create();\n' % cls)
    h.append('    %s() = default;\n' % cls)
    h.append('    ~%s() override;\n' % cls)
    h.append('    bool init() override;\n')
    if writes:
        h.append('    void initCheckPointInfo();\n')
    h.append('};\n')

    c = [header, '#include "waves/CheckPointInfo/%s.h"\n' % stem, '\n']
    c.append('%s* %s::create()\n{\n' % (cls, cls))
    c.append('    auto* plan = new %s();\n' % cls)
    c.append('    if (!plan->init()) {\n        delete plan;\n        return nullptr;\n    }\n')
    c.append('    plan->autorelease();\n    return plan;\n}\n\n')
    c.append('%s::~%s()\n{\n    m_MonsterArray.reset();\n    setBossArray(nullptr);\n}\n\n' % (cls, cls))
    c.append('bool %s::init()\n{\n' % cls)
    c.append('    if (!GameWaveInfo::init()) return false;\n')
    c.append('    setMonsterArray(e2d::__Array::create());\n')
    c.append('    setBossArray(e2d::__Array::create());\n')
    if writes:
        c.append('    initCheckPointInfo();\n')
    else:
        c.append('    setMonsterArray(e2d::__Array::create());\n')
    c.append('    return true;\n}\n')
    if writes:
        c.append('\nvoid %s::initCheckPointInfo()\n{\n' % cls)
        c.append('    auto* monsters = e2d::__Array::create();\n')
        for time, mid in plan['records']:
            c.append('    monsters->addObject(addmonster(%d, %s, 1));\n' % (mid, literal(time)))
        c.append('    setMonsterArray(monsters);\n')
        if plan['boss'] is not None:
            c.append('    auto* bosses = e2d::__Array::create();\n')
            c.append('    bosses->addObject(addmonster(%d, 2.0f, 1));\n' % plan['boss'])
            c.append('    setBossArray(bosses);\n')
        c.append('}\n')
    return {stem + '.h': ''.join(h), stem + '.cpp': ''.join(c)}


def table_file(plans):
    out = [TABLE_HEADER, '#include "waves/CheckPointInfo/WavePlans.h"\n', '\n']
    for name in PLAN_NAMES:
        out.append('#include "waves/CheckPointInfo/%s.h"\n' % file_stem(name))
    out.append('\nnamespace waveplans {\n\n')
    out.append('GameWaveInfo* createCampaignPlan(int levelKey)\n{\n    switch (levelKey) {\n')
    for key in CAMPAIGN_KEYS:
        out.append('    case %d: return %s::create();\n' % (key, class_name(str(key))))
    out.append('    default: return nullptr;\n    }\n}\n\n')
    for series, count in SERIES:
        if count == 1:
            continue
        out.append('GameWaveInfo* create%sPlan(int number)\n{\n    switch (number) {\n' % series)
        for n in range(1, count + 1):
            out.append('    case %d: return %s::create();\n' % (n, class_name('%s_%d' % (series, n))))
        out.append('    default: return nullptr;\n    }\n}\n\n')
    out.append('GameWaveInfo* createPVPPlan()\n{\n    return %s::create();\n}\n\n' % class_name('PVP_1'))
    out.append('const PlanClass kPlanClasses[] = {\n')
    for name in PLAN_NAMES:
        out.append('    {"%s", [] { return static_cast<GameWaveInfo*>(%s::create()); }},\n' % (class_name(name), class_name(name)))
    out.append('};\nconst std::size_t kPlanClassCount = sizeof(kPlanClasses) / sizeof(kPlanClasses[0]);\n\n')

    out.append('void appendFireManEscort(int difficulty, e2d::__Array* list)\n{\n')
    out.append('    auto add = [list](int monsterId, float time) {\n')
    out.append('        auto* record = CheckPointInfo::create();\n')
    out.append('        record->setRefreshTimer(time);\n')
    out.append('        record->setMonsterID(monsterId);\n')
    out.append('        record->setMonsterType(1);\n')
    out.append('        list->addObject(record);\n    };\n')
    out.append('    switch (difficulty) {\n')
    for d, name in enumerate(ESCORT_NAMES, 1):
        out.append('    case %d:\n' % d)
        for time, mid in plans[name]['records']:
            out.append('        add(%d, %s);\n' % (mid, literal(time)))
        out.append('        break;\n')
    out.append('    default: break;\n    }\n}\n\n} // namespace waveplans\n')
    return ''.join(out)


def expected_data(plans, pending):
    out = [TABLE_HEADER,
           '// Every plan as the data files give it, for the tests that check the compiled classes.\n',
           '// name, state, boss id (0: none), records as {id, time text}.\n\n']
    def records(name, items):
        out.append('const PlanRecordText kRecords_%s[] = {' % name)
        out.append(', '.join('{%d, "%s"}' % (mid, t) for t, mid in items) if items else '{0, nullptr}')
        out.append('};\n')
    for name in PLAN_NAMES + ESCORT_NAMES:
        plan = plans.get(name)
        records(name, plan['records'] if plan else [])
    out.append('\nconst PlanDataEntry kPlanData[] = {\n')
    for name in PLAN_NAMES + ESCORT_NAMES:
        plan = plans.get(name)
        state = 'PlanState::ToAuthor' if name in pending else ('PlanState::Empty' if plan['empty'] else 'PlanState::Written')
        count = len(plan['records']) if plan else 0
        label = class_name(name) if name in PLAN_NAMES else name
        out.append('    {"%s", %s, %d, kRecords_%s, %d},\n' % (label, state, (plan['boss'] or 0) if plan else 0, name, count))
    out.append('};\n')
    return ''.join(out)


def build(plans_dir, rows_path):
    entries = {}
    files = sorted(f for f in os.listdir(plans_dir) if f.endswith('.txt')) if os.path.isdir(plans_dir) else None
    if not files:
        raise Refusal('%s: no plan data files (*.txt)' % plans_dir)
    for f in files:
        parse_file(os.path.join(plans_dir, f), entries)
    plans = resolve(entries, monster_ids(rows_path))
    for name in ESCORT_NAMES:
        if name not in plans:
            raise Refusal('%s: the escort list %s is missing' % (plans_dir, name))
    pending = [n for n in PLAN_NAMES if n not in plans]
    for n in pending:
        if not n.isdigit() or n[0] not in '1234':
            raise Refusal('%s: plan %s is missing (only campaign plans of chapters 1 to 4 may wait)' % (plans_dir, n))
    outputs = {}
    for name in PLAN_NAMES:
        for fname, text in class_files(name, plans.get(name)).items():
            outputs[os.path.join('Classes', 'waves', 'CheckPointInfo', fname)] = text
    outputs[os.path.join('Classes', 'waves', 'CheckPointInfo', 'WavePlanTable.cpp')] = table_file(plans)
    outputs[os.path.join('tests', 'Classes', 'waves', 'PlanData.inc')] = expected_data(plans, pending)
    return outputs, pending


def main():
    parser = argparse.ArgumentParser(description='Writes the wave-plan classes from the plan data.')
    parser.add_argument('--plans', default=os.path.join(HERE, 'plans'), help='folder of plan data files')
    parser.add_argument('--rows', default=os.path.join(ROOT, 'Classes', 'data', 'tables', 'MonsterRows.cpp'),
                        help='the monster table source, for the ids that have rows')
    parser.add_argument('--out', default=ROOT, help='repository root to write into')
    parser.add_argument('--check', action='store_true', help='write nothing; fail if any output differs')
    args = parser.parse_args()
    try:
        outputs, pending = build(args.plans, args.rows)
    except Refusal as err:
        print('wave plans: %s; nothing written' % err, file=sys.stderr)
        return 1
    stale = []
    for rel, text in sorted(outputs.items()):
        path = os.path.join(args.out, rel)
        try:
            with open(path, encoding='utf-8') as fh:
                same = fh.read() == text
        except OSError:
            same = False
        if same:
            continue
        stale.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as fh:
                fh.write(text)
    if args.check:
        if stale:
            print('wave plans: stale output, run tools/wave_plans/generate.py: %s' % ', '.join(stale[:8]), file=sys.stderr)
            return 1
    elif stale:
        print('wave plans: wrote %d files' % len(stale))
    if pending:
        print('wave plans: %d campaign plans still to author: %s' % (len(pending), ' '.join(pending)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
