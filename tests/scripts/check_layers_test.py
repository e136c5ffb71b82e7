#!/usr/bin/env python3
"""The layers check on a small tree of its own: the includes it must refuse and those it lets by."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import check_layers  # noqa: E402


class CheckLayers(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = pathlib.Path(root) / rel
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
            return check_layers.faults_in(root)

    def test_refused(self):
        cases = [
            ("the order editor includes a line statement header",
             "orders/editor/tf.cpp", '#include "order_lines/core/item_pedido_sql.h"\n'),
            ("the order list includes a line member's form",
             "orders/list/tf.cpp", '#include "order_lines/line_editor/tf_item.h"\n'),
            ("an order core includes a Qt widget",
             "orders/core/regras.h", "#include <QLabel>\n"),
            ("a line core includes the Widgets module",
             "order_lines/core/regras.cpp", "#include <QtWidgets/QWidget>\n"),
            ("an order core includes the project's widget layer",
             "orders/core/regras.cpp", '#include "platform/ui/form.h"\n'),
            ("an order core includes an order form",
             "orders/core/regras.cpp", '#include "orders/editor/tf_digitacao_pedido_detalhe.h"\n'),
            ("a line core includes the framework",
             "order_lines/core/regras.cpp", '#include "framework/u_ordax.h"\n'),
            ("the order editor reaches a line header by a relative path",
             "orders/editor/tf.cpp", '#include "../../order_lines/core/item_pedido_sql.h"\n'),
            ("the order list names a line header in angle brackets",
             "orders/list/tf.cpp", "#include <order_lines/core/item_pedido_sql.h>\n"),
            ("an order core includes a widget by its lower-case file name",
             "orders/core/regras.h", "#include <qlabel.h>\n"),
        ]
        for caso, rel, text in cases:
            with self.subTest(caso):
                faults = self.faults({rel: text})
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(rel + ": "), faults)

    def test_allowed(self):
        files = {
            "order_lines/editor_members/itens.cpp":
                '#include "orders/editor/tf_digitacao_pedido_detalhe.h"\n#include "order_lines/core/x.h"\n',
            "order_lines/core/x.cpp": '#include "orders/core/pedido_sql.h"\n#include "platform/db/query.h"\n',
            "orders/core/regras.cpp": "#include <QString>\n#include <optional>\n#include \"orders/core/regras.h\"\n",
            "orders/editor/tf.cpp": '#include "orders/core/regras.h"\n#include "orders/list/tf.h"\n#include <QLabel>\n',
            "orders/list/tf.cpp": '#include "../core/regras.h"\n#include <orders/core/regras.h>\n#include "tf.h"\n',
            "order_lines/core/y.cpp": '#include "../../orders/core/pedido_sql.h"\n#include <qstring.h>\n',
        }
        self.assertEqual(self.faults(files), [])


if __name__ == "__main__":
    unittest.main()
