// Ground of the anime style: the layered ground of arte/terreno_cuerpo.glsl,
// a little more saturated, lit in flat bands.
#define ARTE_ANIME 1
#incluir "arte/luz_anime.glsl"
#incluir "arte/terreno_cuerpo.glsl"
