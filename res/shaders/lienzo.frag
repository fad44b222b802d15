#version 330 core
// 2D canvas: texture times colour. A batch binds up to two textures; each
// vertex names its unit, -1 for shapes that take the colour alone. A
// software renderer pays for every texture read of every pixel whatever the
// vertex names, so batches stay small and each is drawn by the program of as
// many units as it binds: LOTE_0 (shapes alone), LOTE_1, else two. Every unit
// is read outside any branch, so each samples with the level of detail a lone
// texture would.
in vec2 v_uv;
in vec4 v_color;
flat in int v_unidad;

uniform sampler2D u_tex[2];

out vec4 color_salida;

void main() {
    vec4 t = vec4(1.0);
#ifndef LOTE_0
    vec4 s0 = texture(u_tex[0], v_uv);
    if (v_unidad == 0) t = s0;
#ifndef LOTE_1
    vec4 s1 = texture(u_tex[1], v_uv);
    if (v_unidad == 1) t = s1;
#endif
#endif
    color_salida = t * v_color;
}
