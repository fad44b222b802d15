// Main shader of the anime style: the same parameters as the realistic one
// (arte/superficie.glsl), lit in flat bands with a hard highlight and a rim
// band; the ink outline is a second pass (shaders/outline).
#define ARTE_ANIME 1
#incluir "arte/luz_anime.glsl"
#incluir "arte/superficie.glsl"
