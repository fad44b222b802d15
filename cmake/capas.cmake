# Checks that includes between the folders of the tree go in one direction:
# the engine never includes the game, each engine layer only the layers under
# it, and each game area only the areas under it.
#   cmake -DRAIZ=<repository> -P cmake/capas.cmake
# Fails with one line per wrong include.

# Zone of a path relative to src/ (longest prefix first).
set(ZONAS
  "motor/base/" "motor/plataforma/" "motor/sonido/" "motor/gpu/" "motor/dibujo2d/" "motor/escena3d/"
  "motor/animacion/" "core/catalogo/" "core/arranque/" "core/" "net/" "world/mundo/" "world/" "ui/")
# What each zone may include besides itself.
set(PUEDE_motor/base "")
set(PUEDE_motor/plataforma "motor/base/")
set(PUEDE_motor/sonido "motor/base/;motor/plataforma/")
set(PUEDE_motor/gpu "motor/base/;motor/plataforma/")
set(PUEDE_motor/dibujo2d "motor/base/;motor/plataforma/;motor/gpu/")
set(PUEDE_motor/escena3d "motor/base/;motor/plataforma/;motor/gpu/")
set(PUEDE_motor/animacion "motor/base/;motor/plataforma/;motor/gpu/;motor/escena3d/")
set(MOTOR "motor/base/;motor/plataforma/;motor/sonido/;motor/gpu/;motor/dibujo2d/;motor/escena3d/;motor/animacion/")
set(PUEDE_core "${MOTOR}")
set(PUEDE_net "${MOTOR};core/")
set(PUEDE_core/catalogo "${MOTOR};core/;net/")
set(PUEDE_world "${MOTOR};core/;net/;core/catalogo/")
set(PUEDE_ui "${MOTOR};core/;net/;core/catalogo/;world/")
set(PUEDE_world/mundo "${MOTOR};core/;net/;core/catalogo/;world/;ui/")
set(PUEDE_core/arranque "${MOTOR};core/;net/;core/catalogo/;world/;ui/;world/mundo/")

function(zona_de ruta salida)
  foreach(z ${ZONAS})
    string(FIND "${ruta}" "${z}" pos)
    if(pos EQUAL 0)
      string(REGEX REPLACE "/$" "" z "${z}")
      set(${salida} "${z}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${salida} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE fuentes RELATIVE "${RAIZ}/src" "${RAIZ}/src/*.h" "${RAIZ}/src/*.cpp" "${RAIZ}/src/*.c")
set(errores 0)
foreach(f ${fuentes})
  zona_de("${f}" zona)
  if(zona STREQUAL "")
    continue()  # main.cpp and other top-level files may include anything
  endif()
  file(STRINGS "${RAIZ}/src/${f}" lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(l ${lineas})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${l}")
    zona_de("${inc}" zi)
    if(zi STREQUAL "" OR zi STREQUAL zona)
      continue()
    endif()
    set(ok FALSE)
    foreach(p ${PUEDE_${zona}})
      string(REGEX REPLACE "/$" "" p "${p}")
      if(zi STREQUAL p)
        set(ok TRUE)
      endif()
    endforeach()
    if(NOT ok)
      message("[capas] src/${f}: ${zona} no puede incluir \"${inc}\" (${zi})")
      math(EXPR errores "${errores} + 1")
    endif()
  endforeach()
endforeach()
if(errores GREATER 0)
  message(FATAL_ERROR "[capas] ${errores} inclusiones en sentido contrario")
endif()
