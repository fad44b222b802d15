// Main shader of the realistic style: textured, physically based surfaces
// (see arte/superficie.glsl for the parameters) under the sun, its shadows,
// the sky's ambient light and the point lights.
#incluir "arte/luz_realista.glsl"
#incluir "arte/superficie.glsl"
