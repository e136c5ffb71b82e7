/*
 * Converts text between Qt strings and Windows-1252 bytes. Outgoing text goes through UTF-8 and
 * iconv, with a loop that steps over what iconv refuses; incoming bytes are mapped one by one
 * through a small table.
 */
#include "framework/cp1252.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>

namespace ordax::framework {

QByteArray paraCp1252(const QString& texto) {
    const QByteArray utf8 = texto.toUtf8();
    iconv_t cd = iconv_open("CP1252//TRANSLIT", "UTF-8");
    if (cd == iconv_t(-1)) throw std::runtime_error("iconv: CP1252 is not available");
    std::unique_ptr<void, int (*)(iconv_t)> fecha(cd, iconv_close);
    QByteArray saida;
    // Room for four output bytes per input byte, because the buffer is not grown later: a full one
    // ends in the throw below.
    saida.resize(utf8.size() * 4 + 4);
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* out = saida.data();
    size_t outLeft = size_t(saida.size());
    while (inLeft > 0) {
        // On a refusal iconv leaves in and inLeft at the refused character, so the next pass
        // resumes after it.
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1)) break;
        if (errno != EILSEQ && errno != EINVAL)
            throw std::runtime_error("iconv: conversion to CP1252 failed");
        // A character with no form in the code page: one '?' in its place, then on.
        int largura = 1;
        // The lead byte gives the sequence length: 0xE2 means three bytes, hence one '?' and not
        // three.
        const auto b = static_cast<unsigned char>(*in);
        if (b >= 0xF0)
            largura = 4;
        else if (b >= 0xE0)
            largura = 3;
        else if (b >= 0xC0)
            largura = 2;
        // A sequence cut off at the end must not take inLeft below zero, since it is unsigned.
        largura = std::min<int>(largura, int(inLeft));
        in += largura;
        inLeft -= size_t(largura);
        *out++ = '?';
        --outLeft;
    }
    saida.resize(int(out - saida.data()));
    return saida;
}

QString deCp1252(const QByteArray& bytes) {
    // 0x80 to 0x9F; every other byte is the Latin-1 character of the same value.
    static const char16_t kFaixa80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and break the
        // table index.
        const auto b = static_cast<unsigned char>(c);
        texto.append(b >= 0x80 && b < 0xA0 ? QChar(kFaixa80[b - 0x80]) : QChar(char16_t(b)));
    }
    return texto;
}

}  // namespace ordax::framework
