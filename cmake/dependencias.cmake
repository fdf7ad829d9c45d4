# Finds one library the same way on every system and names it by one target.
#
#   taludex_dependencia(<target> PACOTE <config package> ALVOS <its targets...>
#                       CABECALHO <header> [SUFIXOS <include sub-folders...>]
#                       BIBLIOTECAS <library names...>)
#
# The package's own CMake configuration is used where it ships one (the vcpkg
# ports on Windows); otherwise the header and the library are looked up, which
# is how Debian's packages of libharu, libqrencode and poppler are found (they
# ship no CMake configuration). Either way the rest of the build links
# <target> and never asks which of the two it was.
function(taludex_dependencia alvo)
  cmake_parse_arguments(D "" "PACOTE;CABECALHO" "ALVOS;SUFIXOS;BIBLIOTECAS" ${ARGN})
  if(TARGET ${alvo})
    return()
  endif()
  if(D_PACOTE)
    find_package(${D_PACOTE} CONFIG QUIET)
    foreach(_t IN LISTS D_ALVOS)
      if(TARGET ${_t})
        add_library(${alvo} INTERFACE IMPORTED GLOBAL)
        target_link_libraries(${alvo} INTERFACE ${_t})
        message(STATUS "${alvo}: ${_t} (${D_PACOTE})")
        return()
      endif()
    endforeach()
  endif()
  string(MAKE_C_IDENTIFIER ${alvo} _v)
  find_path(${_v}_INCLUDE_DIR ${D_CABECALHO} PATH_SUFFIXES ${D_SUFIXOS} REQUIRED)
  find_library(${_v}_LIBRARY NAMES ${D_BIBLIOTECAS} REQUIRED)
  add_library(${alvo} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(${alvo} PROPERTIES IMPORTED_LOCATION ${${_v}_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${${_v}_INCLUDE_DIR})
  message(STATUS "${alvo}: ${${_v}_LIBRARY}")
endfunction()
