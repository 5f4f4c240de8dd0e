# One place for the language standard and the warnings of every target.
function(torvane_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast>)
  if(EMSCRIPTEN)
    # The program ends by an exception; emscripten leaves them out unless
    # asked. (Its native WebAssembly exceptions do not go with Asyncify.)
    target_compile_options(${target} PRIVATE -fexceptions)
    target_link_options(${target} PRIVATE -fexceptions)
    # The page's WebAssembly is made small: it is what a first visit waits
    # for, and the program spends its time waiting for keys, not computing.
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Oz>)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-Oz>)
  endif()
endfunction()
