# Fonts of the interface, made at build time from Debian's font packages
# (herramientas/preparar.sh installs them) and written as WOFF2 into the
# build's resource folder:
#   fonts/inter.woff2          the variable Inter (weight axis), body text
#   fonts/cinzel.woff2         Linux Libertine Display, the display serif of titles
#   fonts/predeterminada.woff2 DejaVu Sans, the default font with wide coverage
#   fonts/simbolos.woff2       Symbola, fall-back for symbols and emoji
# A missing source font is a warning: the game then logs the missing resource
# and draws with the fonts it has.
find_program(WOFF2_COMPRESS woff2_compress)

set(VELMORA_FUENTES
  "inter|/usr/share/fonts/truetype/inter-vf/Inter.var.ttf"
  "cinzel|/usr/share/fonts/opentype/linux-libertine/LinLibertine_DR.otf"
  "predeterminada|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "simbolos|/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf")

set(_salidas_fuentes)
set(_dir_fuentes "${VELMORA_RES_DIR}/fonts")
set(_tmp_fuentes "${CMAKE_BINARY_DIR}/fuentes_tmp")
foreach(entrada ${VELMORA_FUENTES})
  string(REPLACE "|" ";" partes "${entrada}")
  list(GET partes 0 nombre)
  list(GET partes 1 origen)
  if(NOT EXISTS "${origen}")
    message(WARNING "[fuentes] falta ${origen}: fonts/${nombre}.woff2 no se generará (herramientas/preparar.sh)")
    continue()
  endif()
  get_filename_component(ext "${origen}" LAST_EXT)
  set(salida "${_dir_fuentes}/${nombre}.woff2")
  if(WOFF2_COMPRESS)
    # woff2_compress writes <input>.woff2 beside its input.
    add_custom_command(OUTPUT "${salida}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_tmp_fuentes}" "${_dir_fuentes}"
      COMMAND ${CMAKE_COMMAND} -E copy "${origen}" "${_tmp_fuentes}/${nombre}${ext}"
      COMMAND ${WOFF2_COMPRESS} "${_tmp_fuentes}/${nombre}${ext}" > /dev/null
      COMMAND ${CMAKE_COMMAND} -E copy "${_tmp_fuentes}/${nombre}.woff2" "${salida}"
      DEPENDS "${origen}"
      COMMENT "Fuente fonts/${nombre}.woff2"
      VERBATIM)
  else()
    message(WARNING "[fuentes] falta woff2_compress (paquete woff2): fonts/${nombre}.woff2 queda en su formato original")
    add_custom_command(OUTPUT "${salida}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir_fuentes}"
      COMMAND ${CMAKE_COMMAND} -E copy "${origen}" "${salida}"
      DEPENDS "${origen}"
      COMMENT "Fuente fonts/${nombre}.woff2 (sin comprimir)"
      VERBATIM)
  endif()
  list(APPEND _salidas_fuentes "${salida}")
endforeach()

add_custom_target(fuentes ALL DEPENDS ${_salidas_fuentes})
# The font files themselves, for the build steps that read them (the generator).
set(VELMORA_FUENTES_SALIDAS ${_salidas_fuentes})
# Everything that waits for the resources (the game, the tests) waits for the fonts too.
add_dependencies(recursos fuentes)
