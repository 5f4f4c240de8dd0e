#pragma once

#include "results/report.hpp"

namespace torvane::testing {

// A small catalogue for the report's tests: one exercise of spelling and two
// of logic, the second of them not the family's next.
inline const Catalogue threeExercises = {
    {"ortografia-2", "ortografia", 2, "EJERCICIOS ORTOGRÁFICOS", "Ortografía", "Singular y plural", "Ejercicios ortográficos"},
    {"logica-1", "logica", 1, "PRUEBAS LÓGICAS", "Lógica", "Dominós", "Ejercicios lógicos"},
    {"logica-3", "logica", 3, "PRUEBAS LÓGICAS", "Lógica", "Analogías", "Ejercicios lógicos"},
};

}  // namespace torvane::testing
