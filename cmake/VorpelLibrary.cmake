# The project's warnings, for every target it defines in any folder: the top
# CMakeLists.txt calls this before it adds a folder, so a new folder or a
# target made without the helpers below is checked all the same. Warnings
# become errors only when asked (VORPEL_WERROR, which the test command turns
# on): a newer compiler's new warning must not stop a player or a packager
# from building the game.
function(vorpel_warnings)
  add_compile_options(-Wall -Wextra -Wshadow)
  # Clang's -Wconversion also takes in -Wsign-conversion, which GCC's leaves
  # out for C++: both compilers check the same thing. A target whose code
  # cannot be held to it says so by name, with vorpel_allow_conversions.
  add_compile_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:VORPEL_ALLOWS_CONVERSIONS>>>:-Wconversion>"
                      "$<$<AND:$<NOT:$<BOOL:$<TARGET_PROPERTY:VORPEL_ALLOWS_CONVERSIONS>>>,$<CXX_COMPILER_ID:Clang>>:-Wno-sign-conversion>")
  if(VORPEL_WERROR)
    add_compile_options(-Werror)
  endif()
endfunction()

# vorpel_allow_conversions(TARGET WHY...): the way out of -Wconversion for
# one target, with the reason written beside it.
function(vorpel_allow_conversions target)
  if(ARGC LESS 2)
    message(FATAL_ERROR "vorpel_allow_conversions(${target}) must say why the target cannot be checked")
  endif()
  set_target_properties(${target} PROPERTIES VORPEL_ALLOWS_CONVERSIONS ON)
endfunction()

# Every target gets, when asked, the same sanitizers (or the fuzzer's
# instrumentation), so the game, the runner, the tools, the tests and the
# benchmarks all link code built one way.
function(vorpel_options target)
  if(VORPEL_FUZZ)
    # Everything is instrumented for the fuzzer's coverage; only the fuzz
    # targets link its driver (fuzz/CMakeLists.txt).
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=all)
  elseif(VORPEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=all)
  endif()
endfunction()
# A library publishes the headers of its own folder and nothing else: they
# are linked into a folder of the build tree under their project path
# ("machine/machine.h"), and that folder is the library's public include
# folder. So a target sees exactly the headers of the libraries it links, and
# an include of a layer it does not link fails to compile.
function(vorpel_publish_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header ${headers})
    get_filename_component(leaf ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${leaf} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

function(vorpel_library name)
  add_library(${name} STATIC ${ARGN})
  vorpel_options(${name})
  vorpel_publish_headers(${name})
endfunction()

# A program sees the headers of the libraries it links, and those of its own
# folder.
function(vorpel_executable name)
  add_executable(${name} ${ARGN})
  vorpel_options(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
