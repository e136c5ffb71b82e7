#!/usr/bin/env python3
"""Generates the C++ of one declared SOAP service client unit from its catalogue.

Usage: soapgen.py <catalogue.soapcat> <output directory>
Writes <cpp>.h and <cpp>.cpp, where <cpp> is the unit's C++ namespace name. The catalogue format
is described at the top of every catalogue file (see catalogue/cargas.soapcat). Standard library only.

What comes out, per unit (namespace ordax::clients::<cpp>):
- one `enum class` per enumeration, members named as on the wire, with the wire-name table;
- one class per type (derived from ordax::soap::Remotable, or from its base type's class) with
  typed accessors: P() reads, setP() stores and marks present, P_Specified() tells presence;
  record members are taken as std::unique_ptr, arrays by value (moved), and freed with the object;
- one element class per type, derived from it, with nothing of its own;
- constant descriptor tables (classes, properties, arrays, enumerations, interfaces) that the
  runtime walks, and unitInfo() returning the unit's table for the registry.
The per-class code is only the accessors (inline, one line each); everything else is data, so
the unit compiles quickly however many classes it holds.
"""
import os
import re
import sys

SIMPLE = {
    # catalogue word: (runtime kind, C++ value type)
    'string': ('String', 'std::string'),
    'int': ('Int', 'std::int32_t'),
    'short': ('Short', 'std::int16_t'),
    'unsignedByte': ('UnsignedByte', 'std::uint8_t'),
    'long': ('Long', 'std::int64_t'),
    'double': ('Double', 'double'),
    'boolean': ('Boolean', 'bool'),
    'decimal': ('Decimal', 'std::optional<::ordax::soap::Decimal>'),
    'dateTime': ('DateTime', 'std::optional<::ordax::soap::DateTime>'),
    'anyType': ('Any', '::ordax::soap::AnyValue'),
}
ITEM_CPP = {'string': 'std::string', 'int': 'std::int32_t', 'short': 'std::int16_t', 'unsignedByte': 'std::uint8_t',
            'long': 'std::int64_t', 'double': 'double', 'boolean': 'bool', 'anyType': '::ordax::soap::AnyValue'}
FLAGS = {'optional': 1, 'unbounded': 2, 'nillable': 4, 'unqualified': 8, 'inout': 16, 'out': 32}
CPP_RESERVED = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq final override import module
NULL EOF TRUE FALSE DOMAIN OVERFLOW UNDERFLOW SING TLOSS PLOSS HUGE INFINITY NAN errno stdin stdout stderr
assert offsetof BUFSIZ CHAR_BIT INT_MAX INT_MIN SIZE_MAX EXIT_SUCCESS EXIT_FAILURE linux unix major minor
Remotable typeInfo slotCount isPresent slotAt assign getString getInteger getDouble getBool getDecimal
getDateTime getAny getRecord getRecords getValues getValuesAs setValuesFrom info_ slots_ present_'''.split())


class CatalogueError(Exception):
    pass


def fail(lineno, msg):
    raise CatalogueError('line %d: %s' % (lineno, msg))


def parse_kv(tokens, lineno, allowed):
    out = {}
    for t in tokens:
        if '=' not in t:
            fail(lineno, 'expected key=value, got "%s"' % t)
        k, v = t.split('=', 1)
        if k not in allowed:
            fail(lineno, 'unknown key "%s"' % k)
        out[k] = v
    return out


def parse_marks(text, lineno):
    marks = [m.strip() for m in text.split(',') if m.strip()]
    for m in marks:
        if m not in ('required', 'nillable', 'not nillable', 'unqualified', 'unbounded', 'inout', 'out'):
            fail(lineno, 'unknown mark "%s"' % m)
    return marks


def parse(path):
    unit = {'aliases': {}, 'prefix': '', 'interfaces': [], 'enums': {}, 'arrays': {}, 'classes': {}, 'simples': {},
            'order': []}
    current = None
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for lineno, raw in enumerate(lines, 1):
        if not raw.strip() or raw.lstrip().startswith('#'):
            continue
        indented = raw[0] in ' \t'
        line = raw.strip()
        if not indented:
            words = line.split()
            kw = words[0]
            current = None
            if kw == 'unit':
                unit['name'] = words[1]
                unit['cpp'] = parse_kv(words[2:], lineno, {'cpp'}).get('cpp', words[1].lower())
            elif kw == 'prefix':
                unit['prefix'] = words[1] if len(words) > 1 else ''
            elif kw == 'alias':
                unit['aliases'][words[1]] = words[2] if len(words) > 2 else ''
            elif kw == 'interface':
                kv = parse_kv(words[2:], lineno, {'guid', 'ns', 'encoding', 'style', 'soapaction', 'returnname',
                                                  'returnflags', 'returnitems', 'paramflags'})
                current = {'kind': 'interface', 'name': words[1], 'kv': kv, 'ops': [], 'line': lineno}
                unit['interfaces'].append(current)
            elif kw == 'enum':
                kv = parse_kv(words[2:], lineno, {'xml', 'ns'})
                if 'ns' not in kv:
                    fail(lineno, 'enum without ns=')
                current = {'kind': 'enum', 'name': words[1], 'xml': kv.get('xml', words[1]), 'ns': kv['ns'],
                           'members': [], 'line': lineno}
                add_type(unit, current, lineno)
            elif kw == 'simple':
                kv = parse_kv(words[2:], lineno, {'of', 'xml', 'ns'})
                if kv.get('of') not in SIMPLE or 'ns' not in kv:
                    fail(lineno, 'simple type needs of=<simple type> and ns=')
                current = {'kind': 'simple', 'name': words[1], 'base': kv['of'], 'xml': kv.get('xml', words[1]),
                           'ns': kv['ns'], 'line': lineno}
                add_type(unit, current, lineno)
            elif kw == 'array':
                kv = parse_kv(words[2:], lineno, {'of', 'xml', 'ns'})
                if 'of' not in kv:
                    fail(lineno, 'array without of=')
                current = {'kind': 'array', 'name': words[1], 'item': kv['of'], 'xml': kv.get('xml', words[1]),
                           'ns': kv.get('ns'), 'line': lineno}
                add_type(unit, current, lineno)
            elif kw == 'class':
                kv = parse_kv(words[2:], lineno, {'xml', 'element', 'ns', 'base'})
                if 'ns' not in kv:
                    fail(lineno, 'class without ns=')
                current = {'kind': 'class', 'name': words[1], 'xml': kv.get('xml', words[1]), 'ns': kv['ns'],
                           'element': kv.get('element'), 'base': kv.get('base'), 'props': [], 'line': lineno}
                add_type(unit, current, lineno)
            else:
                fail(lineno, 'unknown declaration "%s"' % kw)
            continue
        if current is None:
            fail(lineno, 'indented line outside a declaration')
        if current['kind'] == 'enum':
            current['members'] += [m.strip() for m in line.split(',') if m.strip()]
        elif current['kind'] == 'interface':
            if line.startswith('op '):
                m = re.match(r'^op (\w+)\((.*)\) -> (\w+)$', line)
                if not m:
                    fail(lineno, 'malformed operation')
                params = []
                if m.group(2).strip():
                    for part in re.split(r',(?![^()]*\))', m.group(2)):
                        pm = re.match(r'^\s*(\w+) (\w+)(?: \(([^)]*)\))?\s*$', part)
                        if not pm:
                            fail(lineno, 'malformed parameter "%s"' % part)
                        params.append({'name': pm.group(1), 'type': pm.group(2),
                                       'marks': parse_marks(pm.group(3) or '', lineno), 'line': lineno})
                current['ops'].append({'name': m.group(1), 'params': params, 'result': m.group(3), 'line': lineno})
            else:
                current['kv'].update(parse_kv(line.split(), lineno, {'guid', 'ns', 'encoding', 'style', 'soapaction',
                                                                      'returnname', 'returnflags', 'returnitems', 'paramflags'}))
        elif current['kind'] == 'class':
            m = re.match(r'^(\w+) (\w+)(?: items=(\w+))?(?: \(([^)]*)\))?$', line)
            if not m:
                fail(lineno, 'malformed property line')
            current['props'].append({'name': m.group(1), 'type': m.group(2), 'items': m.group(3),
                                     'marks': parse_marks(m.group(4) or '', lineno), 'line': lineno})
        else:
            fail(lineno, 'unexpected indented line')
    if 'name' not in unit:
        raise CatalogueError('no unit line')
    return unit


def add_type(unit, decl, lineno):
    name = decl['name']
    for table in ('enums', 'arrays', 'classes', 'simples'):
        if name in unit[table]:
            fail(lineno, 'type "%s" declared twice' % name)
    unit[decl['kind'] + ('es' if decl['kind'] == 'class' else 's')][name] = decl
    unit['order'].append(decl)


def expand(unit, value):
    def sub(m):
        if m.group(1) not in unit['aliases']:
            raise CatalogueError('unknown alias {%s}' % m.group(1))
        return unit['aliases'][m.group(1)]
    return re.sub(r'\{(\w+)\}', sub, value or '')


def namespace(unit, value):
    v = expand(unit, value)
    if '://' in v or v.startswith('urn:') or v == '' or value.startswith('{'):
        return v
    return unit['prefix'] + v


def kind_of(unit, t, lineno):
    if t in SIMPLE:
        return SIMPLE[t][0]
    if t in unit['simples']:
        return SIMPLE[unit['simples'][t]['base']][0]
    if t in unit['enums']:
        return 'Enum'
    if t in unit['classes']:
        return 'Record'
    if t in unit['arrays']:
        return 'Array'
    fail(lineno, 'unknown type "%s"' % t)


def flags_of(unit, t, marks, lineno, optional=True):
    k = kind_of(unit, t, lineno)
    f = FLAGS['optional'] if optional else 0
    if k in ('String', 'Any', 'Record', 'Array'):
        f |= FLAGS['nillable']
    for m in marks:
        if m == 'required':
            f &= ~FLAGS['optional']
        elif m == 'nillable':
            f |= FLAGS['nillable']
        elif m == 'not nillable':
            f &= ~FLAGS['nillable']
        else:
            f |= FLAGS[m]
    return f


def parse_flags(text):
    f = 0
    for w in (text or '').split(','):
        if w:
            f |= FLAGS[w]
    return f


def cid(name):
    """C++ identifier for a wire name (keywords, macros and runtime names get a trailing underscore)."""
    return name + '_' if name in CPP_RESERVED else name


def cstr(s):
    out = '"'
    for b in s.encode('utf-8'):
        c = chr(b)
        if c in '"\\':
            out += '\\' + c
        elif 32 <= b < 127:
            out += c
        else:
            out += '\\%03o' % b
    return out + '"'


def resolve(unit):
    for t in unit['simples'].values():
        t['nsuri'] = namespace(unit, t['ns'])
    for a in unit['arrays'].values():
        it = a['item']
        if it in unit['simples']:
            fail(a['line'], 'arrays of named simple types are not supported')
        k = kind_of(unit, it, a['line'])
        if k == 'Array':
            fail(a['line'], 'arrays of arrays are not supported')
        if k in ('Decimal', 'DateTime'):
            fail(a['line'], 'arrays of %s are not supported' % it)
        a['itemKind'] = k
        if a['ns'] is not None:
            a['nsuri'] = namespace(unit, a['ns'])
        elif k == 'Record':
            a['nsuri'] = namespace(unit, unit['classes'][it]['ns'])
        elif k == 'Enum':
            a['nsuri'] = namespace(unit, unit['enums'][it]['ns'])
        else:
            if 'arrays' not in unit['aliases']:
                fail(a['line'], 'array of simple values needs ns= or an {arrays} alias')
            a['nsuri'] = unit['aliases']['arrays']
    for e in unit['enums'].values():
        if not e['members']:
            fail(e['line'], 'enumeration without members')
        if len(e['members']) > 256:
            fail(e['line'], 'more than 256 members')
        if len(set(e['members'])) != len(e['members']):
            fail(e['line'], 'repeated member')
        e['nsuri'] = namespace(unit, e['ns'])
    cpp_names = {}
    for decl in unit['order']:
        if decl['kind'] == 'array':
            continue
        names = [decl['name']] + ([decl['element']] if decl['kind'] == 'class' and decl.get('element') else [])
        for n in names:
            if n in cpp_names:
                fail(decl['line'], 'C++ name "%s" used twice in the unit' % n)
            if n in CPP_RESERVED:
                fail(decl['line'], 'type name "%s" is reserved in C++' % n)
            cpp_names[n] = decl
    for c in unit['classes'].values():
        c['nsuri'] = namespace(unit, c['ns'])
        if c['base'] and c['base'] not in unit['classes']:
            fail(c['line'], 'unknown base class "%s"' % c['base'])
        seen = set()
        for p in c['props']:
            if p['name'] in seen:
                fail(p['line'], 'property "%s" twice' % p['name'])
            seen.add(p['name'])
            p['kind'] = kind_of(unit, p['type'], p['line'])
            p['flags'] = flags_of(unit, p['type'], p['marks'], p['line'])
            if p['kind'] == 'Array':
                arr = unit['arrays'][p['type']]
                if p['items'] is None:
                    p['items'] = xml_name_of(unit, arr['item'])
            elif p['items']:
                fail(p['line'], 'items= on a property that is not an array')
    # inheritance order and property indices
    done = set()

    def order(c, stack=()):
        if c['name'] in done:
            return
        if c['name'] in stack:
            fail(c['line'], 'cyclic base classes')
        if c['base']:
            order(unit['classes'][c['base']], stack + (c['name'],))
        base_count = unit['classes'][c['base']]['total'] if c['base'] else 0
        for i, p in enumerate(c['props']):
            p['index'] = base_count + i
        c['total'] = base_count + len(c['props'])
        done.add(c['name'])
    for c in unit['classes'].values():
        order(c)
    for c in unit['classes'].values():
        members = set()
        cls = c
        chain = []
        while cls:
            chain.append(cls)
            cls = unit['classes'][cls['base']] if cls['base'] else None
        for cl in reversed(chain):
            for p in cl['props']:
                n = cid(p['name'])
                if n in (c['name'], c.get('element')):
                    n += '_'
                p.setdefault('cpp', {})[c['name']] = n
        for p in c['props']:
            n = p['cpp'][c['name']]
            for member in (n, 'set' + n, n + '_Specified'):
                if member in members:
                    fail(p['line'], 'C++ member "%s" clashes in class %s' % (member, c['name']))
                members.add(member)
    for intf in unit['interfaces']:
        kv = intf['kv']
        for k in ('ns', 'style'):
            if k not in kv:
                fail(intf['line'], 'interface without %s=' % k)
        if kv['style'] not in ('document', 'rpc'):
            fail(intf['line'], 'style must be document or rpc')
        names = set()
        for op in intf['ops']:
            if op['name'] in names:
                fail(op['line'], 'operation "%s" twice' % op['name'])
            names.add(op['name'])
            for p in op['params']:
                p['kind'] = kind_of(unit, p['type'], p['line'])
                p['flags'] = flags_of(unit, p['type'], p['marks'], p['line'], optional=False) | parse_flags(kv.get('paramflags'))
            if op['result'] != 'none':
                kind_of(unit, op['result'], op['line'])


def xml_name_of(unit, t):
    if t in unit['classes']:
        return unit['classes'][t]['xml']
    if t in unit['simples']:
        return unit['simples'][t]['xml']
    if t in unit['enums']:
        return unit['enums'][t]['xml']
    return t


def content_ns(unit, t):
    if t in unit['classes']:
        return unit['classes'][t]['nsuri']
    if t in unit['enums']:
        return unit['enums'][t]['nsuri']
    if t in unit['arrays']:
        return unit['arrays'][t]['nsuri']
    if t in unit['simples']:
        return unit['simples'][t]['nsuri']
    return None


def qual(unit, name):
    return '::ordax::clients::%s::%s' % (unit['cpp'], name)


def ref_fields(unit, t, items=None, ns=None):
    cls = '&detail::ci_%s' % t if t in unit['classes'] else 'nullptr'
    enm = '&detail::ei_%s' % t if t in unit['enums'] else 'nullptr'
    arr = '&detail::ai_%s' % t if t in unit['arrays'] else 'nullptr'
    return '%s, %s, %s, %s, %s' % (cls, enm, arr, cstr(items) if items else 'nullptr', cstr(ns) if ns else 'nullptr')


def accessors(unit, c):
    """Inline accessors in the class body, and out-of-line ones that need complete classes."""
    body, after = [], []
    cn = c['name']
    for p in c['props']:
        n = p['cpp'][cn]
        i = p['index']
        k = p['kind']
        t = p['type']
        if t in unit['simples']:
            t = unit['simples'][t]['base']
        if k == 'String':
            body.append('    const std::string& %s() const { return getString(%d); }' % (n, i))
            body.append('    void set%s(std::string v) { setString(%d, std::move(v)); }' % (n, i))
        elif k in ('Int', 'Short', 'UnsignedByte', 'Long'):
            ct = SIMPLE[t][1]
            body.append('    %s %s() const { return %s(getInteger(%d)); }' % (ct, n, ct, i))
            body.append('    void set%s(%s v) { setInteger(%d, v); }' % (n, ct, i))
        elif k == 'Double':
            body.append('    double %s() const { return getDouble(%d); }' % (n, i))
            body.append('    void set%s(double v) { setDouble(%d, v); }' % (n, i))
        elif k == 'Boolean':
            body.append('    bool %s() const { return getBool(%d); }' % (n, i))
            body.append('    void set%s(bool v) { setBool(%d, v); }' % (n, i))
        elif k == 'Decimal':
            body.append('    const std::optional<::ordax::soap::Decimal>& %s() const { return getDecimal(%d); }' % (n, i))
            body.append('    void set%s(std::optional<::ordax::soap::Decimal> v) { setDecimal(%d, std::move(v)); }' % (n, i))
        elif k == 'DateTime':
            body.append('    const std::optional<::ordax::soap::DateTime>& %s() const { return getDateTime(%d); }' % (n, i))
            body.append('    void set%s(std::optional<::ordax::soap::DateTime> v) { setDateTime(%d, std::move(v)); }' % (n, i))
        elif k == 'Any':
            body.append('    const ::ordax::soap::AnyValue& %s() const { return getAny(%d); }' % (n, i))
            body.append('    void set%s(::ordax::soap::AnyValue v) { setAny(%d, std::move(v)); }' % (n, i))
        elif k == 'Enum':
            q = qual(unit, t)
            body.append('    %s %s() const { return static_cast<%s>(getInteger(%d)); }' % (q, n, q, i))
            body.append('    void set%s(%s v) { setInteger(%d, std::int64_t(v)); }' % (n, q, i))
        elif k == 'Record':
            q = qual(unit, t)
            body.append('    %s* %s() const;' % (q, n))
            # Setters are member templates: instantiated only where called, which keeps the header cheap.
            body.append('    template <class T = %s> void set%s(std::unique_ptr<T> v) { static_assert(std::is_base_of_v<%s, T>); setRecord(%d, std::move(v)); }'
                        % (q, n, q, i))
            body.append('    void set%s(std::nullptr_t) { setRecord(%d, nullptr); }' % (n, i))
            after.append('inline %s* %s::%s() const { return static_cast<%s*>(getRecord(%d)); }' % (q, cn, n, q, i))
        elif k == 'Array':
            arr = unit['arrays'][t]
            if arr['itemKind'] == 'Record':
                q = qual(unit, arr['item'])
                body.append('    ::ordax::soap::RecordArrayView<%s> %s() const { return ::ordax::soap::RecordArrayView<%s>(getRecords(%d)); }'
                            % (q, n, q, i))
                body.append('    template <class T = %s> void set%s(std::vector<std::unique_ptr<T>> v) { static_assert(std::is_base_of_v<%s, T>); setRecords(%d, ::ordax::soap::toRecordArray(std::move(v))); }'
                            % (q, n, q, i))
            else:
                it = qual(unit, arr['item']) if arr['itemKind'] == 'Enum' else ITEM_CPP[arr['item']]
                body.append('    std::vector<%s> %s() const { return getValuesAs<%s>(%d); }' % (it, n, it, i))
                body.append('    void set%s(std::vector<%s> v) { setValuesFrom(%d, std::move(v)); }' % (n, it, i))
        if p['flags'] & FLAGS['optional']:
            body.append('    bool %s_Specified() const { return isPresent(%d); }' % (n, i))
    return body, after


def generate(unit, outdir):
    cpp = unit['cpp']
    classes = list(unit['classes'].values())
    # classes must be defined after their bases
    ordered, placed = [], set()

    def place(c):
        if c['name'] in placed:
            return
        if c['base']:
            place(unit['classes'][c['base']])
        placed.add(c['name'])
        ordered.append(c)
    for c in classes:
        place(c)

    h = ['// Generated by service_clients/soapgen.py from %s; do not edit.' % unit['source'],
         '#pragma once', '#include <cstdint>', '#include <memory>', '#include <optional>', '#include <string>', '#include <type_traits>',
         '#include <vector>', '', '#include "platform/soap/remotable.h"', '',
         'namespace ordax::clients::%s {' % cpp, '',
         '// The unit\'s tables, for ordax::soap::Registry::registerUnit.',
         'const ::ordax::soap::UnitInfo& unitInfo();', '']
    for e in unit['enums'].values():
        h.append('enum class %s : std::uint8_t { %s };' % (e['name'], ', '.join(cid(m) for m in e['members'])))
    h.append('')
    for c in ordered:
        h.append('class %s;' % c['name'])
    h.append('')
    after_all = []
    for c in ordered:
        base = qual(unit, c['base']) if c['base'] else '::ordax::soap::Remotable'
        h.append('class %s : public %s {' % (c['name'], base))
        h.append('public:')
        h.append('    %s();' % c['name'])
        body, after = accessors(unit, c)
        h += body
        h.append('protected:')
        h.append('    explicit %s(const ::ordax::soap::ClassInfo& info);' % c['name'])
        h.append('};')
        after_all += after
        if c['element']:
            h.append('class %s : public %s {' % (c['element'], c['name']))
            h.append('public:')
            h.append('    %s();' % c['element'])
            h.append('};')
        h.append('')
    h += after_all
    h += ['', '}  // namespace ordax::clients::%s' % cpp, '']

    s = ['// Generated by service_clients/soapgen.py from %s; do not edit.' % unit['source'],
         '#include "service_clients/%s.h"' % cpp, '',
         'namespace ordax::clients::%s {' % cpp, 'namespace detail {', 'using namespace ::ordax::soap;', '',
         'template <class T> Remotable* make() { return new T; }', '']
    for c in classes:
        s.append('extern const ClassInfo ci_%s;' % c['name'])
        if c['element']:
            s.append('extern const ClassInfo ci_%s;' % c['element'])
    for a in unit['arrays'].values():
        s.append('extern const ArrayInfo ai_%s;' % a['name'])
    s.append('')
    for e in unit['enums'].values():
        s.append('const char* const em_%s[] = {%s};' % (e['name'], ', '.join(cstr(m) for m in e['members'])))
        s.append('const EnumInfo ei_%s = {%s, %s, %s, em_%s, %d};' % (e['name'], cstr(e['name']), cstr(e['xml']),
                                                                    cstr(e['nsuri']), e['name'], len(e['members'])))
    for a in unit['arrays'].values():
        it = a['item']
        s.append('const ArrayInfo ai_%s = {%s, %s, %s, Kind::%s, %s, %s};' % (
            a['name'], cstr(a['name']), cstr(a['xml']), cstr(a['nsuri']), a['itemKind'],
            '&ci_%s' % it if a['itemKind'] == 'Record' else 'nullptr',
            '&ei_%s' % it if a['itemKind'] == 'Enum' else 'nullptr'))
    s.append('')
    for c in classes:
        if c['props']:
            s.append('const PropInfo pi_%s[] = {' % c['name'])
            for p in c['props']:
                s.append('    {%s, Kind::%s, %d, %s},' % (cstr(p['name']), p['kind'], p['flags'],
                                                         ref_fields(unit, p['type'], p['items'])))
            s.append('};')
        s.append('const ClassInfo ci_%s = {%s, %s, %s, %s, %s, %d, &make<%s>, false};' % (
            c['name'], cstr(c['name']), cstr(c['xml']), cstr(c['nsuri']),
            '&ci_%s' % c['base'] if c['base'] else 'nullptr', 'pi_%s' % c['name'] if c['props'] else 'nullptr',
            len(c['props']), c['name']))
        if c['element']:
            s.append('const ClassInfo ci_%s = {%s, %s, %s, &ci_%s, nullptr, 0, &make<%s>, true};' % (
                c['element'], cstr(c['element']), cstr(c['xml']), cstr(c['nsuri']), c['name'], c['element']))
    s.append('')
    for intf in unit['interfaces']:
        kv = intf['kv']
        tns = namespace(unit, kv['ns'])
        rpc = kv['style'] == 'rpc'
        retpat = kv.get('returnname', 'return' if rpc else '%operationName%Result')
        retflags = parse_flags(kv.get('returnflags', 'optional,nillable' if not rpc else ''))
        for op in intf['ops']:
            if op['params']:
                s.append('const PropInfo op_%s_%s[] = {' % (intf['name'], op['name']))
                for p in op['params']:
                    items = xml_name_of(unit, unit['arrays'][p['type']]['item']) if p['kind'] == 'Array' else None
                    s.append('    {%s, Kind::%s, %d, %s},' % (cstr(p['name']), p['kind'], p['flags'],
                                                             ref_fields(unit, p['type'], items, content_ns(unit, p['type']))))
                s.append('};')
        s.append('const OperationInfo ops_%s[] = {' % intf['name'])
        for op in intf['ops']:
            params = ('op_%s_%s, %d' % (intf['name'], op['name'], len(op['params']))) if op['params'] else 'nullptr, 0'
            if op['result'] == 'none':
                result = '{"", Kind::String, 0, nullptr, nullptr, nullptr, nullptr, nullptr}, false'
            else:
                r = op['result']
                items = xml_name_of(unit, unit['arrays'][r]['item']) if r in unit['arrays'] else None
                if items and kv.get('returnitems'):
                    items = kv['returnitems']
                result = '{%s, Kind::%s, %d, %s}, true' % (cstr(retpat.replace('%operationName%', op['name'])),
                                                          kind_of(unit, r, op['line']), retflags,
                                                          ref_fields(unit, r, items, content_ns(unit, r)))
            s.append('    {%s, %s, %s},' % (cstr(op['name']), params, result))
        s.append('};')
        s.append('const InterfaceInfo ii_%s = {%s, %s, %s, %s, %s, Style::%s, ops_%s, %d};' % (
            intf['name'], cstr(intf['name']), cstr(kv.get('guid', '')), cstr(tns), cstr(kv.get('encoding', '')),
            cstr(expand(unit, kv.get('soapaction', ''))), 'Rpc' if rpc else 'Document', intf['name'], len(intf['ops'])))
    s.append('')
    all_classes = []
    for c in classes:
        all_classes.append('&ci_%s' % c['name'])
        if c['element']:
            all_classes.append('&ci_%s' % c['element'])
    s.append('const ClassInfo* const unitClasses[] = {%s};' % ', '.join(all_classes) if all_classes else
             'const ClassInfo* const* const unitClasses = nullptr;')
    arrays = ['&ai_%s' % a for a in unit['arrays']]
    s.append('const ArrayInfo* const unitArrays[] = {%s};' % ', '.join(arrays) if arrays else
             'const ArrayInfo* const* const unitArrays = nullptr;')
    enums = ['&ei_%s' % e for e in unit['enums']]
    s.append('const EnumInfo* const unitEnums[] = {%s};' % ', '.join(enums) if enums else
             'const EnumInfo* const* const unitEnums = nullptr;')
    intfs = ['&ii_%s' % i['name'] for i in unit['interfaces']]
    s.append('const InterfaceInfo* const unitInterfaces[] = {%s};' % ', '.join(intfs) if intfs else
             'const InterfaceInfo* const* const unitInterfaces = nullptr;')
    simples = []
    for t in unit['simples'].values():
        s.append('const SimpleTypeInfo si_%s = {%s, %s, %s, Kind::%s};' % (t['name'], cstr(t['name']), cstr(t['xml']),
                                                                       cstr(t['nsuri']), SIMPLE[t['base']][0]))
        simples.append('&si_%s' % t['name'])
    s.append('const SimpleTypeInfo* const unitSimpleTypes[] = {%s};' % ', '.join(simples) if simples else
             'const SimpleTypeInfo* const* const unitSimpleTypes = nullptr;')
    s.append('const UnitInfo unit = {%s, unitClasses, %d, unitArrays, %d, unitEnums, %d, unitInterfaces, %d, unitSimpleTypes, %d};' % (
        cstr(unit['name']), len(all_classes), len(arrays), len(enums), len(intfs), len(simples)))
    s.append('}  // namespace detail')
    s.append('')
    s.append('const ::ordax::soap::UnitInfo& unitInfo() { return detail::unit; }')
    s.append('')
    for c in ordered:
        s.append('%s::%s() : %s(detail::ci_%s) {}' % (c['name'], c['name'],
                                                      qual(unit, c['base']) if c['base'] else '::ordax::soap::Remotable', c['name']))
        s.append('%s::%s(const ::ordax::soap::ClassInfo& info) : %s(info) {}' % (
            c['name'], c['name'], qual(unit, c['base']) if c['base'] else '::ordax::soap::Remotable'))
        if c['element']:
            s.append('%s::%s() : %s(detail::ci_%s) {}' % (c['element'], c['element'], c['name'], c['element']))
    s += ['', '}  // namespace ordax::clients::%s' % cpp, '']
    write_if_changed(os.path.join(outdir, cpp + '.h'), '\n'.join(h))
    write_if_changed(os.path.join(outdir, cpp + '.cpp'), '\n'.join(s))


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    try:
        unit = parse(argv[1])
        unit['source'] = os.path.basename(argv[1])
        resolve(unit)
    except CatalogueError as e:
        sys.stderr.write('%s: %s\n' % (argv[1], e))
        return 1
    os.makedirs(argv[2], exist_ok=True)
    generate(unit, argv[2])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
