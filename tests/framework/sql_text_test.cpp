// SQL text markers, optional blocks and the small value routines.
#include "framework/sql_text.h"

#include <gtest/gtest.h>

using namespace ordax::framework;

TEST(SubstituiTexto, Cases) {
    struct Case {
        const char *texto, *de, *para, *esperado;
    };
    const Case cases[] = {
        {"a-X-a", "a", "aa", "aa-X-aa"},  // the inserted text is not scanned again
        {"WHERE 1=1 /*FILTRO*/", "/*FILTRO*/", "AND X = :X", "WHERE 1=1 AND X = :X"},
        {"abc", "", "zz", "abc"},          // empty pattern: unchanged
        {"ABC abc", "abc", "x", "ABC x"},  // case-sensitive
        {"/*F*//*F*/", "/*F*/", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstituiTexto(c.texto, c.de, c.para), QString(c.esperado)) << c.texto << " / " << c.de;
}

TEST(AtivaBlocos, SwitchesEveryBlockOfTheNameAndItsParameters) {
    const QString off =
        "SELECT 1 FROM T\n/*P_VALOR(R) WHERE V = ::VALOR P_VALOR(R)*/\nORDER BY 1 /*P_VALOR(R) , ::VALOR "
        "P_VALOR(R)*/";
    const QString on = AtivaBlocosTexto(off, {"P_VALOR"}, true);
    EXPECT_EQ(on,
              "SELECT 1 FROM T\n/*P_VALOR(I)*/ WHERE V = :VALOR /*P_VALOR(F)*/\nORDER BY 1 /*P_VALOR(I)*/ , "
              ":VALOR /*P_VALOR(F)*/");
    EXPECT_EQ(AtivaBlocosTexto(on, {"P_VALOR"}, false), off);
    // Blocks already in the requested form, and names without a block, change nothing.
    EXPECT_EQ(AtivaBlocosTexto(on, {"P_VALOR"}, true), on);
    EXPECT_EQ(AtivaBlocosTexto(off, {"OUTRO"}, true), off);
    // An end marker before the start marker leaves the text alone.
    const QString broken = "P_X(R)*/ /*P_X(R) a";
    EXPECT_EQ(AtivaBlocosTexto(broken, {"P_X"}, true), broken);
}

TEST(Arredondamento, MoedaAndDecimais) {
    EXPECT_EQ(ArredondaMoeda(24999), 2);
    EXPECT_EQ(ArredondaMoeda(25000), 3);
    EXPECT_EQ(ArredondaMoeda(-25000), -2);
    EXPECT_EQ(ArredondaMoeda(-29999), -2);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(0.125, 2), 0.12);  // a tie goes to even
    EXPECT_DOUBLE_EQ(ArredondaDecimais(0.135, 2), 0.14);  // 0.135 is a little above the tie in binary
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2.345, 2), 2.35);  // 2.345 is a little above the tie in binary
    EXPECT_DOUBLE_EQ(ArredondaDecimais(1234.5, 0), 1234);
}

TEST(PequenasRotinas, Cases) {
    EXPECT_EQ(SomenteNumeros("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(SomenteNumeros("abc"), "");
    EXPECT_EQ(PrimeiroDiaMes(QDate(2026, 2, 28)), QDate(2026, 2, 1));
    EXPECT_EQ(IIf(true, 1, 2).toInt(), 1);
    EXPECT_EQ(IIf(QVariant(0), 1, 2).toInt(), 2);
}
