# Every target of the project gets the same warnings and, when asked, the same
# sanitizers, so the game, the runner, the tools, the tests and the benchmarks
# all link code built one way.
function(vorpel_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(VORPEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=all)
  endif()
endfunction()

function(vorpel_library name)
  add_library(${name} STATIC ${ARGN})
  vorpel_options(${name})
endfunction()

function(vorpel_executable name)
  add_executable(${name} ${ARGN})
  vorpel_options(${name})
endfunction()
