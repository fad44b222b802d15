// Outside text in log lines: escaped so it can neither break a line nor reach
// the terminal, bounded in length, and addresses without their query values.
#include "motor/base/texto_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextoParaLog, EscapaLoQueNoEsTextoLegible) {
    struct Caso {
        std::string entra, sale;
    } casos[] = {
        {"hola ñandú", "hola ñandú"},
        {"a\nb\r\n[net] falso", "a\\nb\\r\\n[net] falso"},
        {"\x1b[2J\x1b]0;t\x07", "\\u{001B}[2J\\u{001B}]0;t\\u{0007}"},
        {std::string("nul\0fin", 7), "nul\\u{0000}fin"},
        {"tab\tdel\x7f", "tab\\tdel\\u{007F}"},
        {"\xc2\x9b"
         "31m",
         "\\u{009B}31m"},                                        // C1 control
        {"l\xe2\x80\xa8p\xe2\x80\xa9", "l\\u{2028}p\\u{2029}"},  // line and paragraph separators
        {"\xff\xfe", "\\xFF\\xFE"},
        {"\xc3", "\\xC3"},                             // cut short
        {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xf0\x9f\x99\x82 ok", "\xf0\x9f\x99\x82 ok"},
    };
    for (const Caso& c : casos) EXPECT_EQ(motor::texto_para_log(c.entra), c.sale) << c.sale;
}

TEST(TextoParaLog, AcotaLosCaracteres) {
    std::string largo;
    for (int i = 0; i < 5000; ++i) largo += "á\n";
    const std::string s = motor::texto_para_log(largo, 10);
    EXPECT_EQ(s, "á\\ná\\ná\\ná\\ná\\n");
    EXPECT_EQ(motor::texto_para_log(std::string(9000, 'x')).size(), motor::MAX_TEXTO_LOG);
    EXPECT_EQ(motor::texto_para_log(std::string(9000, '\xff')).size(), 4 * motor::MAX_TEXTO_LOG);
}

TEST(DireccionParaLog, SinValoresDeConsultaNiUsuario) {
    struct Caso {
        const char* entra;
        const char* sale;
    } casos[] = {
        {"https://host/a/b.php", "https://host/a/b.php"},
        {"https://host/cb?token=abc&x=1", "https://host/cb?token=&x="},
        {"https://host/cb?code=a=b;s=c&solo", "https://host/cb?code=;s=&solo"},
        {"https://host/#access_token=xyz&t=1", "https://host/#access_token=&t="},
        {"https://ana:secreto@host/p?k=v", "https://***@host/p?k="},
        {"http://host/a@b", "http://host/a@b"},
        {"https://host/?q=\x1b[2J\n[x]", "https://host/?q="},
        {"https://host/\x1b[2J", "https://host/\\u{001B}[2J"},
    };
    for (const Caso& c : casos) EXPECT_EQ(motor::direccion_para_log(c.entra), c.sale) << c.entra;
    EXPECT_LE(motor::direccion_para_log("https://host/" + std::string(8192, 'a')).size(), motor::MAX_TEXTO_LOG);
}

}  // namespace
