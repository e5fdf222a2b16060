#!/usr/bin/env python3
"""Authors the campaign plans of chapters 1 to 4 that the level tables give only by their
facts, and checks every plan of those tables against its table's rules.

The facts are campaign_rows.py; the rules and the choices are AUTHORING.md. The output is
plan data (plans/campaign_ch1_ch4_authored.txt), written once and committed; generate.py turns
it into classes like every other data file, and the game never runs this tool. Each plan is
drawn from a random stream seeded by the seed of its row, so a run gives the same bytes again.

Before writing, every plan of the six tables, the typed ones (plans/campaign_ch1_ch4.txt)
included, is checked against its row and its table's rules; a plan that breaks one is refused,
naming plan, record and rule, and nothing is written.

Run: python3 tools/wave_plans/author.py            (from the repository root)
     python3 tools/wave_plans/author.py --check    (fails when the written data is stale)
     python3 tools/wave_plans/author.py --verify FILE...   (checks data files, writes nothing)
"""
import argparse
import os
import random
import sys
from collections import Counter
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import campaign_rows as rows  # noqa: E402

TYPED_FILE = os.path.join(HERE, 'plans', 'campaign_ch1_ch4.txt')
OUT_FILE = os.path.join(HERE, 'plans', 'campaign_ch1_ch4_authored.txt')
ATTEMPTS = 400
TENTH = Decimal('0.1')
WIZARD_FROM = 12


class Refusal(Exception):
    pass


def D(text):
    return Decimal(str(text))


def kind(mid):
    return mid % 100


def parse_ids(text):
    out = Counter()
    for word in text.split():
        mid, n = word.split('x')
        out[int(mid)] = int(n)
    return out


def table_of(key):
    for name, members in rows.TABLES.items():
        if key in members:
            return name
    raise Refusal('plan %d belongs to no table' % key)


# ----------------------------------------------------------------------------------------------
# Reading plan data (the subset of generate.py's format these files use).

def read_plans(path):
    plans, bosses, current = {}, {}, None
    with open(path, encoding='utf-8') as fh:
        for number, raw in enumerate(fh, 1):
            words = raw.split('#', 1)[0].split()
            if not words:
                continue
            if words[0] == 'plan':
                if not words[1].isdigit():
                    raise Refusal('%s:%d: %s is no campaign plan' % (os.path.basename(path), number, words[1]))
                current = int(words[1])
                plans[current] = []
                if len(words) == 4 and words[2] == 'boss':
                    bosses[current] = int(words[3])
            elif words[0] == 'end':
                current = None
            elif current is not None:
                plans[current].append((D(words[0]), int(words[1])))
    return plans, bosses


# ----------------------------------------------------------------------------------------------
# The rules. Each check returns failure texts "plan K[ record N]: rule".

def times_of(records):
    return {t for t, _ in records}


def items_of(records):
    return Counter((t, kind(m)) for t, m in records)


def descents(records):
    return sum(1 for i in range(1, len(records)) if records[i][0] < records[i - 1][0])


def shared_items(a, b):
    ia, ib = items_of(a), items_of(b)
    return sum(min(n, ib[x]) for x, n in ia.items())


def same_time_counts(records):
    c = Counter(t for t, _ in records)
    return {t: n for t, n in c.items() if n > 1}


def largest_pause(records):
    ts = sorted(times_of(records))
    return max((ts[i] - ts[i - 1] for i in range(1, len(ts))), default=Decimal(0))


def check_row(key, records, boss):
    r = rows.ROWS[key]
    bad = []
    p = 'plan %d' % key
    if len(records) != r['count']:
        return ['%s: %d records, its row gives %d' % (p, len(records), r['count'])]
    ts = [t for t, _ in records]
    if min(ts) != D(r['first']):
        bad.append('%s: earliest time %s, its row gives %s' % (p, min(ts), r['first']))
    if max(ts) != D(r['latest']):
        bad.append('%s: latest time %s, its row gives %s' % (p, max(ts), r['latest']))
    ids = Counter(m for _, m in records)
    if ids != parse_ids(r['ids']):
        want = parse_ids(r['ids'])
        diff = sorted(set(ids) | set(want))
        first = next(m for m in diff if ids[m] != want[m])
        bad.append('%s: id %d on %d records, its row gives %d' % (p, first, ids[first], want[first]))
    d = descents(records)
    order = r['order']
    if order == 'rising' and d:
        i = next(i for i in range(1, len(records)) if records[i][0] < records[i - 1][0])
        bad.append('%s record %d: the list must rise in time' % (p, i + 1))
    elif order == 'mixed' and not d:
        bad.append('%s: the list must not be in time order' % p)
    elif isinstance(order, int) and d != order:
        bad.append('%s: %d records written after a later one, its row gives %d' % (p, d, order))
    if boss != r['boss']:
        bad.append('%s: boss record %s, its row gives %s' % (p, boss, r['boss']))
    seen = set()
    for i, rec in enumerate(records):
        if rec in seen:
            bad.append('%s record %d: repeats a record (%s s, id %d)' % (p, i + 1, rec[0], rec[1]))
        seen.add(rec)
    return bad


def check_named(key, records, pairs, what):
    """Every record of each id of pairs stands at exactly the listed times."""
    bad = []
    want = {}
    for t, mid in pairs:
        want.setdefault(mid, Counter())[D(t)] += 1
    for mid, times in want.items():
        have = Counter(t for t, m in records if m == mid)
        if have != times:
            bad.append('plan %d: %s %d at %s s, its table gives %s s' % (
                key, what, mid, ' '.join(str(t) for t in sorted(have.elements())),
                ' '.join(str(t) for t in sorted(times.elements()))))
    return bad


def check_block(key, records, block, what):
    start, recs = block
    got = records[start - 1:start - 1 + len(recs)]
    want = [(D(t), m) for t, m in recs]
    if got != want:
        return ['plan %d record %d: records %d to %d must be %s' % (
            key, start, start, start + len(recs) - 1, what)]
    return []


def check_same(key, records, same):
    have = same_time_counts(records)
    want = {D(t): n for t, n in (same or {}).items()}
    bad = []
    for t in sorted(set(have) | set(want)):
        if have.get(t, 1) != want.get(t, 1):
            i = next((i for i, (rt, _) in enumerate(records) if rt == t), 0)
            bad.append('plan %d record %d: %d records at %s s, its table gives %d' % (
                key, i + 1, have.get(t, 1), t, want.get(t, 1)))
    return bad


def record_at(records, t, mid=None):
    for i, (rt, m) in enumerate(records):
        if rt == D(t) and (mid is None or m == mid):
            return i
    return None


def wholes(records):
    return sum(1 for t, _ in records if t == t.to_integral_value())


def check_plan(key, records, boss, plans):
    """The row and the rules of the plan's own table; plans: every plan known so far."""
    r = rows.ROWS[key]
    table = table_of(key)
    bad = check_row(key, records, boss)
    if bad and len(records) != r['count']:
        return bad
    p = 'plan %d' % key
    for i, (t, _) in enumerate(records):
        if table != 'ch34' and (t / TENTH) != (t / TENTH).to_integral_value():
            bad.append('%s record %d: %s s is no whole number of tenths' % (p, i + 1, t))
    first_written = r.get('first_written', r['first'])
    if records[0][0] != D(first_written):
        bad.append('%s record 1: written first at %s s, its table gives %s s' % (p, records[0][0], first_written))
    if r.get('sixth') and records[5][0] != D(r['sixth']):
        bad.append('%s record 6: at %s s, its table gives %s s' % (p, records[5][0], r['sixth']))
    if r.get('last') and records[-1][0] != D(r['last']):
        bad.append('%s record %d: the last written record is at %s s, its table gives %s s' % (
            p, len(records), records[-1][0], r['last']))
    if r.get('last_pair'):
        want = [(D(t), m) for t, m in r['last_pair']]
        if records[-len(want):] != want:
            bad.append('%s record %d: the list must end with %s' % (p, len(records) - len(want) + 1, want))
    if r.get('first_id') and records[0][1] != r['first_id']:
        bad.append('%s record 1: id %d, its table gives %d' % (p, records[0][1], r['first_id']))
    if r.get('at_times'):
        bad += check_named(key, records, r['at_times'], 'id')
    if r.get('block'):
        bad += check_block(key, records, r['block'], 'the block its table gives')
    if r.get('before'):
        for (ta, ma), (tb, mb) in r['before']:
            a, b = record_at(records, ta, ma), record_at(records, tb, mb)
            if a is None or b is None or a + 1 != b:
                bad.append('%s: the record at %s s must be written just before the one at %s s' % (p, ta, tb))
    if r.get('run_after'):
        anchor, run = r['run_after']
        a = record_at(records, anchor)
        got = records[a + 1:a + 1 + len(run)] if a is not None else []
        if a is None or [t for t, _ in got] != [D(t) for t, _ in run] or any(
                m is not None and g[1] != m for g, (_, m) in zip(got, run)):
            bad.append('%s: the records at %s s must follow the one at %s s' % (
                p, ' '.join(t for t, _ in run), anchor))
    for other, n_times, n_kinds in r.get('shares', []):
        o = plans.get(other)
        if o is None:
            bad.append('%s: shares with plan %d, which is not there' % (p, other))
            continue
        if n_times is not None:
            got = len(times_of(records) & times_of(o))
            if got != n_times:
                bad.append('%s: shares %d spawn times with plan %d, its table gives %d' % (p, got, other, n_times))
        if n_kinds is not None:
            if table == 'ch2':
                ko = {}
                for t, m in o:
                    ko.setdefault(t, set()).add(kind(m))
                got = len({t for t, m in records if kind(m) in ko.get(t, ())})
            else:
                got = shared_items(records, o)
            if got != n_kinds:
                bad.append('%s: shares %d records of one time and kind with plan %d, its table gives %d' % (
                    p, got, other, n_kinds))

    # Records named at one time keep the order their table names them in.
    at_time = {}
    for t, mid in r.get('fixed', []):
        at_time.setdefault(D(t), []).append(mid)
    for t, mids in at_time.items():
        got = [m for rt, m in records if rt == t and m in mids]
        if len(mids) > 1 and got != mids:
            i = next(i for i, (rt, _) in enumerate(records) if rt == t)
            bad.append('%s record %d: the records at %s s must be %s in that order' % (
                p, i + 1, t, '/'.join(map(str, mids))))
    same = r.get('same')
    if table in ('ch1', 'ch2', 'ch3', 'ch4', 'ch34'):
        bad += check_same(key, records, same)
    elif same:
        for t, n in same.items():
            if Counter(rt for rt, _ in records)[D(t)] != n:
                bad.append('%s: %d records at %s s, its table gives %d' % (
                    p, Counter(rt for rt, _ in records)[D(t)], t, n))

    if table == 'ch12':
        grid = {D(t) for t in rows.GRID_260}
        on_grid = sum(1 for t, _ in records if t in grid)
        if r.get('grid'):
            missing = sorted(grid - times_of(records))
            if missing:
                bad.append('%s: no record at %s s of the 260-s grid' % (p, missing[0]))
            own = len(records) - on_grid
            if own != r['own']:
                bad.append('%s: %d records at times of its own, its table gives %d' % (p, own, r['own']))
        if r.get('grid_count') and on_grid != r['grid_count']:
            bad.append('%s: %d records at times of the 260-s grid, its table gives %d' % (p, on_grid, r['grid_count']))
        if r.get('whole_times'):
            got = sorted(t for t, _ in records if t == t.to_integral_value())
            if got != sorted(D(t) for t in r['whole_times']):
                bad.append('%s: whole-second times %s, its table gives %s' % (
                    p, ' '.join(map(str, got)), ' '.join(r['whole_times'])))
        if r.get('raised_from'):
            src = plans.get(r['raised_from'])
            marked = set(r['raised_except'])
            for i, ((t, m), (st, sm)) in enumerate(zip(records, src or [])):
                want = 13054 if i + 1 in marked else sm + 1000
                if t != st or m != want or (i + 1 in marked and sm not in (12002, 12003)):
                    bad.append('%s record %d: must be record %d of plan %d raised by 1000%s' % (
                        p, i + 1, i + 1, r['raised_from'], ' (13054 for 12002 or 12003)' if i + 1 in marked else ''))
                    break
        if r.get('follows'):
            for mid, other, omid in r['follows']:
                have = sorted(t for t, m in records if m == mid)
                want = sorted(t for t, m in plans.get(other, []) if m == omid)
                if have != want:
                    bad.append('%s: id %d must come at the times of %d in plan %d' % (p, mid, omid, other))

    if table == 'ch34':
        wiz = sorted({(D(t), m) for t, m in r.get('at_times', []) + (r['block'][1] if r.get('block') else [])
                      if kind(m) in (53, 54)})
        if wiz:
            bad += check_named(key, records, wiz, 'wizard')
        if r.get('same_ids_as') and set(m for _, m in records) != set(m for _, m in plans.get(r['same_ids_as'], [])):
            bad.append('%s: must draw on the ids of plan %d' % (p, r['same_ids_as']))
        if r.get('head'):
            n, upto, other, n_shared = r['head']
            head = records[:n]
            if max(t for t, _ in head) != D(upto):
                bad.append('%s: its first %d records must reach %s s' % (p, n, upto))
            got = len(times_of(head) & times_of(plans.get(other, [])))
            if got != n_shared:
                bad.append('%s: its first %d records use %d times of plan %d, its table gives %d' % (
                    p, n, got, other, n_shared))
            lo, hi = r['tail']
            tail = [t for t, _ in records[n:]]
            if tail and (min(tail) != D(lo) or max(tail) != D(hi)):
                bad.append('%s record %d: records %d to %d must run from %s to %s s' % (
                    p, n + 1, n + 1, len(records), lo, hi))

    if table in ('ch1', 'ch2'):
        early = [i for i, (t, _) in enumerate(records) if t < 1]
        if early != [0] or records[0][0] != D('0.2'):
            bad.append('%s record %d: the first record is at 0.2 s and the only one before 1 s' % (
                p, (early[1] + 1) if len(early) > 1 else 1))
    if table == 'ch1':
        easy = key % 10 == 1
        if easy:
            if wholes(records) > 7:
                bad.append('%s: %d whole-second times, an easy plan has at most 7' % (p, wholes(records)))
            allowed = set(range(1101, 1108)) | ({11006} if key == 121 else set())
            for i, (_, m) in enumerate(records):
                if m not in allowed:
                    bad.append('%s record %d: id %d is no easy id of the chapter' % (p, i + 1, m))
        else:
            singles = Counter(D(t) for t in r.get('singles', []))
            for i, (t, _) in enumerate(records):
                if t == t.to_integral_value() or t == D('0.2'):
                    continue
                if singles[t] > 0:
                    singles[t] -= 1
                    continue
                bad.append('%s record %d: %s s is no whole second and none of the named times' % (p, i + 1, t))
            for t, n in singles.items():
                if n:
                    bad.append('%s: no record at %s s' % (p, t))
        if key in (122, 133, 153, 162, 172, 183):
            need = [D(t) for t in rows.CH1_SHARED_40]
            if key != 183:
                need += [D(t) for t in rows.CH1_SHARED_17]
            missing = sorted(set(need) - times_of(records))
            if missing:
                bad.append('%s: no record at %s s of the shared schedule' % (p, missing[0]))
        limit = D(r.get('max_pause', '10.8'))
        if largest_pause(records) > limit:
            bad.append('%s: a pause of %s s between spawns, at most %s s' % (p, largest_pause(records), limit))
    if table == 'ch2':
        w = wholes(records)
        want = {211: 1, 212: 1, 213: 1, 261: 1, 243: 31}.get(key)
        if (want is not None and w != want) or not 1 <= w <= 31:
            bad.append('%s: %d whole-second times, its table gives %s' % (p, w, want or '1 to 31'))
        limit = D(r.get('max_pause', '21.6'))
        if largest_pause(records) > limit:
            bad.append('%s: a pause of %s s between spawns, at most %s s' % (p, largest_pause(records), limit))
        if r.get('largest_pause') and largest_pause(records) != D(r['largest_pause']):
            bad.append('%s: its largest pause is %s s, its table gives %s s' % (
                p, largest_pause(records), r['largest_pause']))
    return bad


def check_tables(plans, bosses):
    """Every member of every table, and the rules across a table's plans."""
    bad = []
    for table, members in rows.TABLES.items():
        for key in members:
            if key not in plans:
                bad.append('plan %d: no data' % key)
                continue
            bad += check_plan(key, plans[key], bosses.get(key), plans)
        present = [k for k in members if k in plans]
        for i, a in enumerate(present):
            for b in present[i + 1:]:
                la, lb = plans[a], plans[b]
                short, long_ = (la, lb) if len(la) <= len(lb) else (lb, la)
                if long_[:len(short)] == short:
                    bad.append('plan %d: %s plan %d' % (a, 'the same list as' if len(la) == len(lb)
                                                        else 'one list is the beginning of', b))
        if table == 'ch34':
            spans = {k: max(t for t, _ in plans[k]) - min(t for t, _ in plans[k]) for k in present}
            if min(spans, key=spans.get) != 361 or list(spans.values()).count(spans[361]) > 1:
                bad.append('plan 361: must have the shortest span of its table')
            if max(present, key=lambda k: len(plans[k])) != 442 or max(spans, key=spans.get) != 442:
                bad.append('plan 442: must have the most records and the longest span of its table')
        if table == 'ch4':
            for k in present:
                if k != 479 and shared_items(plans[479], plans[k]) > 4:
                    bad.append('plan 479: shares %d records with plan %d, at most 4' % (
                        shared_items(plans[479], plans[k]), k))
    return bad


# ----------------------------------------------------------------------------------------------
# Authoring one plan.

class Slot:
    def __init__(self, time, mid=None, pin=None):
        self.time = D(time)
        self.mid = mid
        self.pin = pin          # 'first', 'block', 'last', 'run', 'before'
        self.forbid = set()     # kinds that would add a record shared with another plan


def round_to(value, grain):
    if grain == 'whole':
        return Decimal(int(round(value)))
    return (Decimal(value) / TENTH).to_integral_value() * TENTH


class Author:
    def __init__(self, key, plans, attempt):
        self.key = key
        self.r = rows.ROWS[key]
        self.table = table_of(key)
        self.plans = plans
        self.rng = random.Random(self.r['seed'] * 1009 + attempt)
        self.ids = parse_ids(self.r['ids'])
        self.slots = []

    # -- helpers
    def used(self):
        return {s.time for s in self.slots}

    def add(self, time, mid=None, pin=None):
        s = Slot(time, mid, pin)
        if mid is not None:
            if self.ids[mid] <= 0:
                raise Refusal('plan %d: more records of id %d than its row gives' % (self.key, mid))
            self.ids[mid] -= 1
        self.slots.append(s)
        return s

    def grain(self):
        return self.r.get('grain', 'tenths')

    def is_whole(self, t):
        return t == t.to_integral_value()

    def id_of_kind(self, k):
        choices = [m for m, n in self.ids.items() if n > 0 and kind(m) == k]
        return self.rng.choice(sorted(choices)) if choices else None

    # -- steps
    def fixed_records(self):
        r = self.r
        first = r.get('first_written', r['first'])
        seen = set()

        def put(t, mid, pin='fixed'):
            if (D(t), mid) in seen:
                return
            seen.add((D(t), mid))
            self.add(t, mid, pin)
        put(first, r.get('first_id'), 'first')
        for name in ('block', 'chosen_block'):
            if r.get(name):
                for t, mid in r[name][1]:
                    put(t, mid, 'block')
        for t, mid in r.get('last_pair', []):
            put(t, mid, 'last')
        if r.get('last'):
            put(r['last'], None, 'last')
        if r.get('run_after'):
            anchor, run = r['run_after']
            put(anchor, None, 'anchor')
            for t, mid in run:
                put(t, mid, 'run')
        for (ta, ma), (tb, mb) in r.get('before', []):
            put(ta, ma, 'before')
            put(tb, mb, 'after')
        for t, mid in r.get('fixed', []) + r.get('at_times', []):
            put(t, mid)
        for mid, other, omid in r.get('follows', []):
            for t, m in self.plans[other]:
                if m == omid:
                    put(t, mid)
        for t in r.get('slots', []) + r.get('singles', []) + r.get('whole_times', []):
            if D(t) not in self.used():
                put(t, None, None)
        if D(r['latest']) not in self.used():
            put(r['latest'], None, None)
        # Times that must carry several records get their further slots now.
        for t, n in (r.get('same') or {}).items():
            have = sum(1 for s in self.slots if s.time == D(t))
            for _ in range(n - max(have, 0)):
                self.add(t)
        if r.get('grid'):
            for t in rows.GRID_260:
                if D(t) not in self.used():
                    self.add(t)
        for t in r.get('schedule', []):
            if D(t) not in self.used():
                self.add(t)
        if r.get('grid_count'):
            grid = [D(t) for t in rows.GRID_260 if D(t) <= D(r['latest'])]
            have = sum(1 for s in self.slots if s.time in set(grid))
            free = [t for t in grid if t not in self.used()]
            for t in self.rng.sample(free, r['grid_count'] - have):
                self.add(t)

    def share_targets(self):
        targets = []  # [other, need_times, need_kinds, times, items]
        for other, n_times, n_kinds in self.r.get('shares', []):
            o = self.plans[other]
            targets.append([other, n_times, n_kinds, times_of(o), set(items_of(o))])
        if self.r.get('head'):
            n, upto, other, n_shared = self.r['head']
            o = self.plans[other]
            targets.append([other, n_shared, None, times_of(o), set(items_of(o))])
        return targets

    def take_shares(self):
        targets = self.share_targets()
        if not targets and not self.r.get('like'):
            return
        # What the records placed so far already share.
        for tg in targets:
            tg[1] = None if tg[1] is None else tg[1] - len(self.used() & tg[3])
        for s in self.slots:
            if s.mid is not None:
                for tg in targets:
                    if tg[2] is not None and (s.time, kind(s.mid)) in tg[4]:
                        tg[2] -= 1
        if any((tg[1] or 0) < 0 or (tg[2] or 0) < 0 for tg in targets):
            raise Refusal('the fixed records already share too much')
        lo, hi = D(self.r['first']), D(self.r['latest'])
        quiet = [(D(a), D(b)) for a, b in self.r.get('quiet', [])]
        head = self.r.get('head')
        wholes_left = self.wholes_budget()

        def open_slot(t):
            here = [s for s in self.slots if s.time == t]
            return here[0] if len(here) == 1 and here[0].mid is None and here[0].pin in (None, 'last', 'first') else None

        def allowed(t, k):
            reuse = k is not None and open_slot(t) is not None
            if not reuse and (t in self.used() or not lo < t < hi or t < 1):
                return False
            if head and t > D(head[1]):
                return False
            if reuse:
                return all(nk is None or nk > 0 or (t, k) not in its for _, nt, nk, ts, its in targets)
            if any(a < t < b for a, b in quiet):
                return False
            if self.grain() == 'whole' and not self.is_whole(t):
                return False
            if self.grain() == 'nonwhole' and self.is_whole(t):
                return False
            if wholes_left is not None and self.is_whole(t) and wholes_left[0] <= 0:
                return False
            for _, nt, nk, ts, its in targets:
                if t in ts and nt is not None and nt <= 0:
                    return False
                if k is not None and (t, k) in its and nk is not None and nk <= 0:
                    return False
            return True

        def take(t, k):
            mid = self.id_of_kind(k) if k is not None else None
            s = open_slot(t) if k is not None else None
            if s is not None:
                s.mid = mid
                self.ids[mid] -= 1
            else:
                s = self.add(t, mid)
                if wholes_left is not None and self.is_whole(t):
                    wholes_left[0] -= 1
                for tg in targets:
                    if t in tg[3] and tg[1] is not None:
                        tg[1] -= 1
            for tg in targets:
                if k is not None and (t, k) in tg[4] and tg[2] is not None:
                    tg[2] -= 1
            return s

        def split(t):
            # The pause that a record at t would break, so shared records spread over the battle.
            ts = sorted(self.used())
            below = max((x for x in ts if x <= t), default=lo)
            above = min((x for x in ts if x >= t), default=hi)
            return float(above - below)

        # Records of one time and kind first, those that count for most plans at once.
        while any(tg[2] for tg in targets if tg[2]):
            cands = []
            for tg in targets:
                if not tg[2]:
                    continue
                for t, k in tg[4]:
                    if self.ids_of_kind(k) and allowed(t, k):
                        weight = sum(1 for o in targets if o[2] and (t, k) in o[4])
                        # A slot that is already there (the first, the latest) takes its share first.
                        cands.append((-weight, open_slot(t) is None, -split(t) * self.rng.random(), t, k))
            if not cands:
                raise Refusal('no record left to share')
            cands.sort()
            t, k = cands[0][-2:]
            take(t, k)
        # Then times alone; the record there must not share its kind too.
        while any(tg[1] for tg in targets if tg[1]):
            cands = []
            for tg in targets:
                if not tg[1]:
                    continue
                for t in tg[3]:
                    if allowed(t, None):
                        weight = sum(1 for o in targets if o[1] and t in o[3])
                        cands.append((-weight, -split(t) * self.rng.random(), t))
            if not cands:
                raise Refusal('no time left to share')
            cands.sort()
            s = take(cands[0][2], None)
            for tg in targets:
                if tg[2] is not None:
                    s.forbid |= {k for t, k in tg[4] if t == s.time}
        # Records like those of a kindred plan, as far as they fit (a choice, not a rule).
        if self.r.get('like'):
            other, n = self.r['like']
            items = sorted(items_of(self.plans[other]))
            self.rng.shuffle(items)
            for t, k in items:
                if n <= 0:
                    break
                if self.ids_of_kind(k) and allowed(t, k) and not any(t in tg[3] for tg in targets):
                    take(t, k)
                    n -= 1
        # Every other record keeps off the times and the kinds it must not share.
        self.share_guard = targets

    def ids_of_kind(self, k):
        return any(n > 0 and kind(m) == k for m, n in self.ids.items())

    def window(self):
        if self.r.get('tail'):
            lo, hi = self.r['tail']
            return (D(lo), D(hi))
        return None

    def wholes_budget(self):
        if self.table != 'ch2':
            return None
        have = sum(1 for s in self.slots if self.is_whole(s.time))
        return [self.r['wholes'] - have]

    def fresh_times(self):
        n = self.r['count'] - len(self.slots)
        if n < 0:
            raise Refusal('more slots than records')
        guard = getattr(self, 'share_guard', [])
        avoid = set(D(t) for t in self.r.get('avoid', []))
        for tg in guard:
            avoid |= tg[3]
        lo, hi = D(self.r['first']), D(self.r['latest'])
        window = self.window()
        quiet = [(D(a), D(b)) for a, b in self.r.get('quiet', [])]
        limit = D(self.r.get('max_pause', '10.8' if self.table == 'ch1' else '21.6'))
        grain = self.grain()
        whole_left = None
        if self.table == 'ch2':
            whole_left = self.r['wholes'] - sum(1 for s in self.slots if self.is_whole(s.time))
            if whole_left < 0 or whole_left > n:
                raise Refusal('whole seconds out of reach')
        want_whole = set(self.rng.sample(range(n), whole_left)) if whole_left else set()
        for i in range(n):
            for _ in range(300):
                a_lo, a_hi = (window if window else (lo, hi))
                pts = sorted({s.time for s in self.slots if a_lo <= s.time <= a_hi} | {a_lo, a_hi})
                gaps = [(pts[j + 1] - pts[j], pts[j], pts[j + 1]) for j in range(len(pts) - 1)]
                gaps = [g for g in gaps if not any(qa <= g[1] and g[2] <= qb for qa, qb in quiet)]
                wide = [g for g in gaps if g[0] > limit * Decimal('0.8')]
                pool = wide or gaps
                # Whole-second lists are as even as the typed 1-8 normal one; the tenths lists
                # as uneven as theirs (pauses drawn by their length, not its square).
                power = 2 if grain == 'whole' else 1
                weights = [float(g[0]) ** power for g in pool]
                size, a, b = self.rng.choices(pool, weights)[0]
                margin = min(Decimal('1.0') if grain == 'whole' else Decimal('0.3'), size / 3)
                t = round_to(float(a + margin) + self.rng.random() * float(size - 2 * margin), grain)
                if grain == 'nonwhole' or (whole_left is not None and i not in want_whole) or \
                        (grain == 'tenths' and self.table == 'ch1'):
                    if self.is_whole(t):
                        t += TENTH * self.rng.choice([1, 2, 3, 4, 6, 7, 8, 9])
                if whole_left is not None and i in want_whole:
                    t = Decimal(int(t))
                if t in self.used() or t in avoid or not a_lo < t < a_hi or t < 1:
                    continue
                if any(qa < t < qb for qa, qb in quiet):
                    continue
                if self.table == 'ch12' and grain == 'whole' and (self.r.get('grid') or self.r.get('grid_count')) \
                        and t in {D(x) for x in rows.GRID_260}:
                    continue
                self.add(t)
                break
            else:
                raise Refusal('no free time found')

    def assign_ids(self):
        r = self.r
        free = sorted((s for s in self.slots if s.mid is None), key=lambda s: s.time)
        guard = getattr(self, 'share_guard', [])
        for s in free:
            for tg in guard:
                if tg[2] is not None:
                    s.forbid |= {k for t, k in tg[4] if t == s.time}
        if r.get('marked'):
            ordered = sorted(self.slots, key=lambda s: s.time)
            pick = [12002] * 5 + [12003] * 2
            self.rng.shuffle(pick)
            for pos, mid in zip(r['marked'], pick):
                s = ordered[pos - 1]
                if s.mid is not None:
                    raise Refusal('marked record already fixed')
                s.mid = mid
                self.ids[mid] -= 1
            free = [s for s in free if s.mid is None]
        # Each id spread over the battle: evenly spaced keys with a random offset.
        keyed = []
        for mid, n in sorted(self.ids.items()):
            off = self.rng.random()
            for j in range(n):
                keyed.append(((j + off) / n + self.rng.uniform(-0.15, 0.15) / n, self.rng.random(), mid))
        keyed.sort()
        mids = [m for _, _, m in keyed]
        if len(mids) != len(free):
            raise Refusal('ids and slots differ: %d and %d' % (len(mids), len(free)))

        def ok(s, mid):
            if kind(mid) in s.forbid:
                return False
            # Wizards open no battle: none of the typed lists brings one in its first seconds.
            if kind(mid) in (53, 54) and s.time < WIZARD_FROM:
                return False
            return not any(o is not s and o.time == s.time and (o.mid == mid or (
                o.mid is not None and kind(o.mid) == kind(mid))) for o in self.slots)
        for s, mid in zip(free, mids):
            s.mid = None
        for i, s in enumerate(free):
            mid = mids[i]
            if not ok(s, mid):
                swap = [j for j in range(len(free)) if j != i and ok(s, mids[j])]
                self.rng.shuffle(swap)
                for j in swap:
                    keep = free[j].mid
                    free[j].mid = None
                    good = ok(free[j], mid)
                    free[j].mid = mid if (good and j < i) else keep if j < i else None
                    if good:
                        mids[i], mids[j] = mids[j], mids[i]
                        break
                else:
                    raise Refusal('no id fits the record at %s s' % s.time)
            s.mid = mids[i]
        for m in mids:
            self.ids[m] -= 1

    def order(self):
        r = self.r
        target = r['order']
        pair_rank = {}
        for name in ('fixed', 'at_times'):
            for i, (t, mid) in enumerate(r.get(name, [])):
                pair_rank[(D(t), mid)] = i
        recs = sorted(self.slots, key=lambda s: (s.time, pair_rank.get((s.time, s.mid), 99), self.rng.random()))
        first = [s for s in recs if s.pin == 'first']
        last = [s for s in recs if s.pin == 'last']
        if r.get('last_pair'):
            last = [next(s for s in last if (s.time, s.mid) == (D(t), m)) for t, m in r['last_pair']]
        block_def = r.get('block') or r.get('chosen_block')
        block = []
        if block_def:
            for t, mid in block_def[1]:
                block.append(next(s for s in recs if s.time == D(t) and s.mid == mid))
        taken = set(map(id, first + last + block))
        units = []
        run_anchor = None
        if r.get('run_after'):
            run_anchor = D(r['run_after'][0])
        run = [s for s in recs if s.pin == 'run']
        before = [s for s in recs if s.pin == 'before']
        after = [s for s in recs if s.pin == 'after']
        for s in recs:
            if id(s) in taken or s in run or s in before:
                continue
            if run_anchor is not None and s.time == run_anchor:
                units.append([s] + run)
            elif s in after:
                units.append(before + [s])
            else:
                units.append([s])

        def build(us):
            flat = [s for u in us for s in u]
            if block_def:
                at = block_def[0] - 1 - len(first)
                flat = flat[:at] + block + flat[at:]
            return first + flat + last

        def movable(u):
            return len(u) == 1 and u[0].pin is None

        seq = build(units)
        d = descents([(s.time, s.mid) for s in seq])
        if target == 'rising':
            goal = 0
        elif target == 'mixed':
            goal = max(d, self.rng.randint(2, 7))
        else:
            goal = target
        if d > goal:
            raise Refusal('the fixed records already give %d records out of order' % d)
        tries = 0
        head = r.get('head')
        while d < goal:
            tries += 1
            if tries > 3000:
                raise Refusal('cannot reach %d records out of order' % goal)
            i = self.rng.randrange(len(units))
            if not movable(units[i]):
                continue
            roll = self.rng.random()
            step = 1 if roll < 0.55 else self.rng.randint(2, 4) if roll < 0.9 else self.rng.randint(5, 12)
            j = min(len(units) - 1, i + step)
            trial = units[:i] + units[i + 1:j + 1] + [units[i]] + units[j + 1:]
            tseq = build(trial)
            if head and max(s.time for s in tseq[:head[0]]) > D(head[1]):
                continue
            nd = descents([(s.time, s.mid) for s in tseq])
            if nd == d + 1:
                units, d = trial, nd
        return [(s.time, s.mid) for s in build(units)]

    def run(self):
        if self.r.get('raised_from'):
            src = self.plans[self.r['raised_from']]
            marked = set(self.r['raised_except'])
            return [(t, 13054 if i + 1 in marked else m + 1000) for i, (t, m) in enumerate(src)]
        self.fixed_records()
        self.take_shares()
        self.fresh_times()
        self.assign_ids()
        return self.order()


def author_plan(key, plans):
    last = None
    for attempt in range(ATTEMPTS):
        try:
            records = Author(key, plans, attempt).run()
        except Refusal as err:
            last = str(err)
            continue
        bad = check_plan(key, records, rows.ROWS[key]['boss'], {**plans, key: records})
        if not bad:
            return records, attempt
        last = bad[0]
    raise Refusal('plan %d: no list meets its rules in %d attempts (last: %s)' % (key, ATTEMPTS, last))


def text_of(t):
    s = str(t)
    return s if '.' in s else s + '.0'


def write_data(plans, attempts):
    out = ['# Campaign plans of chapters 1 to 4 that the level tables give only by their facts.',
           '# Written by tools/wave_plans/author.py from campaign_rows.py (the rules: AUTHORING.md);',
           '# do not edit: change the rows or the seeds and run the tool again.', '']
    for key in rows.BUILD_ORDER:
        r = rows.ROWS[key]
        head = 'plan %d' % key + (' boss %d' % r['boss'] if r['boss'] else '')
        out.append('# seed %d, attempt %d' % (r['seed'], attempts[key]))
        out.append(head)
        out += ['    %s %d' % (text_of(t), m) for t, m in plans[key]]
        out.append('end')
        out.append('')
    return '\n'.join(out)


def main():
    parser = argparse.ArgumentParser(description='Authors the constrained campaign plans of chapters 1 to 4.')
    parser.add_argument('--check', action='store_true', help='write nothing; fail if the data file differs')
    parser.add_argument('--verify', nargs='+', metavar='FILE', help='check these data files only')
    parser.add_argument('--typed', default=TYPED_FILE, help='the data file of the plans typed in full')
    parser.add_argument('--out', default=OUT_FILE, help='the data file to write')
    args = parser.parse_args()
    try:
        if args.verify:
            plans, bosses = {}, {}
            for f in args.verify:
                p, b = read_plans(f)
                plans.update(p)
                bosses.update(b)
            bad = check_tables(plans, bosses)
            if bad:
                raise Refusal(bad[0] + (' (and %d more)' % (len(bad) - 1) if len(bad) > 1 else ''))
            return 0
        typed, bosses = read_plans(args.typed)
        plans = {k: v for k, v in typed.items() if k in rows.TYPED}
        missing = sorted(rows.TYPED - set(plans))
        if missing:
            raise Refusal('plan %d: the typed list is missing from %s' % (missing[0], args.typed))
        attempts = {}
        # The typed lists first: a typed list that breaks its table's rules stops the run.
        for key in sorted(rows.TYPED):
            if key in rows.ROWS:
                bad = check_plan(key, plans[key], bosses.get(key), plans)
                if bad:
                    raise Refusal(bad[0])
        for key in rows.BUILD_ORDER:
            plans[key], attempts[key] = author_plan(key, plans)
            if rows.ROWS[key]['boss']:
                bosses[key] = rows.ROWS[key]['boss']
        bad = check_tables(plans, bosses)
        if bad:
            raise Refusal(bad[0] + (' (and %d more)' % (len(bad) - 1) if len(bad) > 1 else ''))
        text = write_data(plans, attempts)
    except Refusal as err:
        print('wave plans: %s; nothing written' % err, file=sys.stderr)
        return 1
    try:
        with open(args.out, encoding='utf-8') as fh:
            same = fh.read() == text
    except OSError:
        same = False
    if args.check:
        if not same:
            print('wave plans: %s is stale, run tools/wave_plans/author.py' % args.out, file=sys.stderr)
            return 1
        return 0
    if not same:
        tmp = args.out + '.tmp'
        with open(tmp, 'w', encoding='utf-8') as fh:
            fh.write(text)
        os.replace(tmp, args.out)
        print('wave plans: wrote %s' % os.path.relpath(args.out))
    return 0


if __name__ == '__main__':
    sys.exit(main())
