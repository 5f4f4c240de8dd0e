#pragma once

#include <string>

namespace torvane {

// The page that asks the pupil's name before the title, where several pupils
// share one account (a computer room's single login, thin clients), in the
// program's own style: the page frame, a heading box and a field on light
// grey. Enter takes what is typed; a name left empty (or blanks alone) is
// refused with the low tone and asked again. The name comes back in UTF-8,
// printable, without the blanks around it and with one blank where several
// were typed, a capital typed with its accent
// kept as that capital ("Álvaro").
[[nodiscard]] std::string askPupilName();

}  // namespace torvane
