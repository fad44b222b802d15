# The build graph orders the resource generator on the files it reads.
#   cmake -DNINJA=<ninja> -DCARPETA=<build folder> -DLEIDOS="a|b|..." -P orden_recursos.cmake
# LEIDOS are paths relative to the build folder (the copies of res/ and the
# fonts). Each one must be among the inputs of the generator's step: ordered
# only after the generator program, the step could run before the copy and a
# clean build of the game alone would fail now and then.
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND ${NINJA} -C ${CARPETA} -t inputs generado.ok
  OUTPUT_VARIABLE entradas RESULT_VARIABLE codigo)
if(NOT codigo EQUAL 0)
  message(FATAL_ERROR "[recursos] ninja -t inputs falló (${codigo})")
endif()
string(REPLACE "\n" ";" entradas "${entradas}")
string(REPLACE "|" ";" leidos "${LEIDOS}")
set(faltan)
foreach(f ${leidos})
  if(NOT f IN_LIST entradas)
    list(APPEND faltan ${f})
  endif()
endforeach()
if(faltan)
  message(FATAL_ERROR "[recursos] el generador no espera a: ${faltan}")
endif()
list(LENGTH leidos n)
message(STATUS "[recursos] el generador espera a sus ${n} entradas")
