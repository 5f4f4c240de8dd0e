#include <gtest/gtest.h>

#include <set>

#include "console/cp437.hpp"

namespace torvane {
namespace {

TEST(Cp437, SpanishLettersAndSignsHaveTheirCodePageBytes)
{
    struct Case {
        std::string_view literal;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"séptimo"_cp, "s\x82ptimo"},
        {"áéíóú"_cp, "\xA0\x82\xA1\xA2\xA3"},
        {"üñÑÉ"_cp, "\x81\xA4\xA5\x90"},
        {"¿¡ºª"_cp, "\xA8\xAD\xA7\xA6"},
        {"░│┌─┐└┘├┤═║╔╗╚╝█▄▀"_cp, "\xB0\xB3\xDA\xC4\xBF\xC0\xD9\xC3\xB4\xCD\xBA\xC9\xBB\xC8\xBC\xDB\xDC\xDF"},
        {"\a"_cp, "\x07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.literal, c.bytes) << cp437ToUtf8(c.bytes);
    }
}

TEST(Cp437, UpperHalfMapsToDistinctCharactersAndBack)
{
    std::set<char32_t> seen;
    for (int byte = 0x80; byte < 0xFF; ++byte) {
        const char32_t code = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(seen.insert(code).second) << "byte " << byte << " shares its character";
        EXPECT_EQ(unicodeToCp437(code), byte);
    }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte)
{
    for (const char32_t code : {U'Á', U'Í', U'Ó', U'Ú', U'€', U'\u263A'}) {
        EXPECT_FALSE(unicodeToCp437(code).has_value()) << static_cast<unsigned>(code);
    }
}

TEST(Cp437, ConvertsToUtf8ForDisplay)
{
    EXPECT_EQ(cp437ToUtf8(" ORTOGRAFíA "_cp), " ORTOGRAFíA ");
    EXPECT_EQ(cp437ToUtf8(std::string_view("\x00\x01\xFF", 3)), " \u263A ");
}

// What is read gets the capitals the code page lacks; a small accented
// letter after one capital, or before a small letter, stays as written.
TEST(Cp437, SpanishUtf8GivesTheScreensCapitalsTheirAccents)
{
    const struct {
        std::string_view cp437;
        std::string_view utf8;
    } cases[] = {
        {"EJERCICIOS ORTOGRáFICOS"_cp, "EJERCICIOS ORTOGRÁFICOS"},
        {"CONTINúA."_cp, "CONTINÚA."},
        {"ESTá, MAMá"_cp, "ESTÁ, MAMÁ"},
        {"AñO"_cp, "AÑO"},
        {"Sí, tú."_cp, "Sí, tú."},
        {"Tú ganas"_cp, "Tú ganas"},
        {"Él y ÉL"_cp, "Él y ÉL"},
        {"Aún Oír Ahí"_cp, "Aún Oír Ahí"},
        {"Números Romanos"_cp, "Números Romanos"},
        {"ORTOGRAFíA"_cp, "ORTOGRAFÍA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spanishUtf8(c.cp437), c.utf8) << cp437ToUtf8(c.cp437);
    }
}

}  // namespace
}  // namespace torvane
