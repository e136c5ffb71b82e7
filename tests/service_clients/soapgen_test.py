"""The catalogue generator refuses catalogues it cannot turn into sound C++, naming the line."""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'service_clients', 'soapgen.py')

HEAD = 'unit T cpp=t\nprefix http://x/\nalias arrays urn:arrays\n'


def run(text):
    with tempfile.TemporaryDirectory() as d:
        cat = os.path.join(d, 't.soapcat')
        with open(cat, 'w', encoding='utf-8') as f:
            f.write(HEAD + text)
        r = subprocess.run([sys.executable, GENERATOR, cat, os.path.join(d, 'out')], capture_output=True, text=True)
        files = sorted(os.listdir(os.path.join(d, 'out'))) if os.path.isdir(os.path.join(d, 'out')) else []
        header = ''
        if 't.h' in files:
            with open(os.path.join(d, 'out', 't.h'), encoding='utf-8') as f:
                header = f.read()
        return r.returncode, r.stderr, header


class Refusals(unittest.TestCase):
    CASES = [
        ('class A xml=A ns=N\n  P Nada\n', 'unknown type "Nada"'),
        ('class A xml=A ns=N\n  P string\n  P int\n', 'property "P" twice'),
        ('class A xml=A ns=N\n  P string items=x\n', 'not an array'),
        ('class A xml=A ns=N\n  P string (optional-ish)\n', 'unknown mark'),
        ('enum E ns=N\nclass A xml=A ns=N\n', 'without members'),
        ('enum E ns=N\n  a, b, a\n', 'repeated member'),
        ('class A xml=A element=B ns=N\nclass B xml=B ns=N\n', 'used twice'),
        ('class A xml=A ns=N base=A\n', 'cyclic'),
        ('class A xml=A ns=N\n  P string\n  setP int\n', 'clashes'),
        ('array X of=Y\n', 'unknown type "Y"'),
        ('interface I ns=urn:i style=soap\n', 'style must be'),
        ('interface I ns=urn:i style=rpc\n  op F(a Nada) -> none\n', 'unknown type "Nada"'),
        ('class A xml=A\n', 'without ns='),
        ('  P string\n', 'outside a declaration'),
    ]

    def test_each_bad_catalogue_is_refused_with_its_line(self):
        for text, message in self.CASES:
            code, err, _ = run(text)
            self.assertNotEqual(code, 0, text)
            self.assertIn(message, err, text)
            self.assertIn('line ', err, text)

    def test_clashing_names_are_renamed_in_cpp_only(self):
        code, err, header = run('enum E ns=N\n  EOF, class, Poupança\nclass Node xml=Node ns=N\n  Node string\n  E E\n  delete int\n')
        self.assertEqual(code, 0, err)
        self.assertIn('enum class E : std::uint8_t { EOF_, class_, Poupança };', header)
        self.assertIn('const std::string& Node_() const', header)
        self.assertIn('::ordax::clients::t::E E() const', header)
        self.assertIn('delete_() const', header)


if __name__ == '__main__':
    unittest.main()
