# The layers, as the build sees them. Every library names its own folder; the folder is exposed
# to the library and to those that link it through a directory of its own in the build folder,
#   build/include/model/model -> model/
# so that `#include "model/jww_data.h"` resolves only where kestrin_model is linked. A library
# that includes a header of a layer it does not link (one above it, say) fails to compile.
# scripts/check-layers.sh checks the same order over every file, the headers no source includes
# among them, and that every source is named in a CMakeLists.txt.

# The warnings every target of the project is compiled with; KESTRIN_WARNINGS_AS_ERRORS makes
# them errors (the "werror" preset).
add_library(kestrin_warnings INTERFACE)
if(MSVC)
  target_compile_options(kestrin_warnings INTERFACE /W4)
  if(KESTRIN_WARNINGS_AS_ERRORS)
    target_compile_options(kestrin_warnings INTERFACE /WX)
  endif()
else()
  target_compile_options(kestrin_warnings INTERFACE -Wall -Wextra -Wpedantic)
  if(KESTRIN_WARNINGS_AS_ERRORS)
    target_compile_options(kestrin_warnings INTERFACE -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports overlapping copies inside std::string's operator+ (GCC bug 105329) and
      # strings "maybe used uninitialized" inside aggregates and optionals after inlining, where
      # there are none: kept as warnings, never errors.
      target_compile_options(kestrin_warnings INTERFACE -Wno-error=restrict -Wno-error=maybe-uninitialized)
    endif()
  endif()
endif()

# The project's version, written once in project(VERSION), for the code: "kestrin/version.h".
set(KESTRIN_GENERATED_INCLUDE ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${KESTRIN_GENERATED_INCLUDE}/kestrin/version.h @ONLY)
add_library(kestrin_version INTERFACE)
target_include_directories(kestrin_version INTERFACE ${KESTRIN_GENERATED_INCLUDE})

set(KESTRIN_LAYER_INCLUDE ${PROJECT_BINARY_DIR}/include)

# kestrin_layer(TARGET FOLDER): TARGET is compiled with the warnings and sees FOLDER's headers,
# and so does every target that links TARGET.
function(kestrin_layer target folder)
  set(exposed ${KESTRIN_LAYER_INCLUDE}/${folder})
  if(NOT EXISTS ${exposed}/${folder})
    file(MAKE_DIRECTORY ${exposed})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${exposed}/${folder} SYMBOLIC RESULT failed)
    if(failed)
      # A file system without symbolic links: the whole tree, and only the check script keeps
      # the layers.
      message(WARNING "No link for ${folder}/ (${failed}); its headers are seen from the source tree")
      set(exposed ${PROJECT_SOURCE_DIR})
    endif()
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${exposed})
  elseif(kind STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${exposed})
    target_link_libraries(${target} PRIVATE kestrin_warnings)
  else()
    target_include_directories(${target} PUBLIC ${exposed})
    target_link_libraries(${target} PRIVATE kestrin_warnings)
  endif()
endfunction()

# kestrin_program(TARGET): a program of the project, compiled with the warnings.
function(kestrin_program target)
  target_link_libraries(${target} PRIVATE kestrin_warnings)
endfunction()
