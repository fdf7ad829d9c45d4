# Runs when the program is installed on Windows (cmake --install, cpack).
# windeployqt places the Qt libraries and plug-ins (platforms, imageformats,
# styles, iconengines) and Qt's translations beside the program; then every
# other library the program or a plug-in loads (libharu, libqrencode, zlib,
# libpng, libjpeg, libwebp ...) is copied from the folder the libraries were
# installed to. TALUDEX_WINDEPLOYQT and TALUDEX_PASTAS_DLL come from the
# build's install code.
set(_destino "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
execute_process(COMMAND "${TALUDEX_WINDEPLOYQT}" --release --no-compiler-runtime --dir "${_destino}"
                        "${_destino}/taludex.exe" COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE _modulos "${_destino}/*.dll")
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${_destino}/taludex.exe"
  LIBRARIES ${_modulos}
  DIRECTORIES ${TALUDEX_PASTAS_DLL}
  RESOLVED_DEPENDENCIES_VAR _dependencias
  UNRESOLVED_DEPENDENCIES_VAR _nao_achadas
  PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
  POST_EXCLUDE_REGEXES "[Ss][Yy][Ss][Tt][Ee][Mm]32" "[Ww][Ii][Nn][Ss][Xx][Ss]")
foreach(_d IN LISTS _dependencias)
  get_filename_component(_nome "${_d}" NAME)
  if(NOT EXISTS "${_destino}/${_nome}")
    file(INSTALL "${_d}" DESTINATION "${_destino}")
  endif()
endforeach()
if(_nao_achadas)
  message(WARNING "Bibliotecas não encontradas para o instalador: ${_nao_achadas}")
endif()
