#pragma once

// The passages of the accents exercise as they are written, every accent in
// place, and the word that holds each picked-out vowel: the tests' own
// reading of the content, against which the tables are checked.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "spelling/accents_2.hpp"

namespace torvane::testing {

// A picked-out vowel: the word that holds it, as written, and the vowel's
// index in the word. Words are found in reading order, each after the one
// before it.
struct PickedVowel {
    std::string_view word;
    std::size_t vowel = 0;
};

struct RestoredPassage {
    std::vector<std::string_view> lines;
    std::array<PickedVowel, 10> picks;
};

// clang-format off
inline const std::array<RestoredPassage, 3> restoredAccents2Passages = {{
    {{"El ser humano no nace para vivir solo. Todas",
      "las personas, desde que nacen hasta que son mayores,"_cp,
      "necesitan relacionarse con los demás: hablar, jugar,"_cp,
      "trabajar y compartir. Nadie puede crecer alegre sin",
      "ayuda de ningún otro ser humano; esto lo sabe quien"_cp,
      "recibe algún consejo en circunstancias duras."_cp,
      "Quien pasa mucho tiempo aislado de todos a menudo"_cp,
      "se siente extraño entre la gente y puede llegar"_cp,
      "a sentirse próximo al animal que lo acompaña."_cp},
     {{{"relacionarse", 8}, {"demás"_cp, 3}, {"sin", 1}, {"ningún"_cp, 4}, {"esto", 0},
       {"algún"_cp, 3}, {"circunstancias", 4}, {"extraño"_cp, 0}, {"próximo"_cp, 2}, {"animal", 0}}}},
    {{"Aquella mañana, el camión de la mudanza esperaba en"_cp,
      "la puerta. Pablo subió al árbol del patio, donde"_cp,
      "tantas tardes había jugado con su hermano. Desde"_cp,
      "allí, la calle parecía tan pequeña como un juguete."_cp,
      "Después de un rato, su madre le hizo señas desde la"_cp,
      "ventana: era la hora de marcharse, y a Pablo le",
      "costaba mucho separarse de su viejo amigo."},
     {{{"camión"_cp, 4}, {"puerta", 2}, {"subió"_cp, 4}, {"árbol"_cp, 0}, {"tardes", 1},
       {"había"_cp, 3}, {"allí"_cp, 3}, {"calle", 1}, {"parecía"_cp, 5}, {"Después"_cp, 5}}}},
    {{"Muchos animales viven en sociedad. En una colmena,"_cp,
      "las abejas se reparten el trabajo. La reina pone"_cp,
      "los huevos, los zánganos la fecundan y las obreras"_cp,
      "hacen todo lo demás: limpian, fabrican la miel y"_cp,
      "defienden la colmena. Las hormigas también forman"_cp,
      "grandes colonias. Los lobos viven y cazan en"_cp,
      "manadas formadas por una familia. Entre los"_cp,
      "elefantes, la abuela del grupo guía a la manada"_cp,
      "hasta el agua. Así, juntos, todos se protegen mejor."_cp},
     {{{"sociedad", 1}, {"colmena", 4}, {"zánganos"_cp, 1}, {"demás"_cp, 3}, {"hormigas", 1},
       {"también"_cp, 5}, {"familia", 1}, {"elefantes", 2}, {"guía"_cp, 2}, {"Así"_cp, 2}}}},
}};
// clang-format on

// A page's passage as the pupil leaves it once every picked-out letter is
// right: each place holds its expected letter.
inline std::vector<std::string> finishedPassage(const Accents2Page& page)
{
    std::vector<std::string> lines;
    for (const std::string_view line : page.passage) {
        if (!line.empty()) {
            lines.emplace_back(line);
        }
    }
    for (std::size_t i = 0; i < page.accents2Places.size(); ++i) {
        const Position place = page.accents2Places[i];
        const auto line = static_cast<std::size_t>(place.row - 10);
        const auto column = static_cast<std::size_t>(place.column - 15);
        if (line < lines.size() && column < lines[line].size() && page.accents2Letters[i].size() == 1) {
            lines[line][column] = page.accents2Letters[i].view()[0];
        }
    }
    return lines;
}

}  // namespace torvane::testing
