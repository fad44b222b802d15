#version 330 core
// 2D canvas: texture times colour. A batch binds up to eight textures; each
// vertex names its unit, -1 for shapes that take the colour alone. The
// gradients are taken before branching so every unit samples with the same
// level of detail as a lone texture would.
in vec2 v_uv;
in vec4 v_color;
flat in int v_unidad;

uniform sampler2D u_tex[8];

out vec4 color_salida;

void main() {
    vec2 dx = dFdx(v_uv);
    vec2 dy = dFdy(v_uv);
    vec4 t = vec4(1.0);
    if (v_unidad == 0) t = textureGrad(u_tex[0], v_uv, dx, dy);
    else if (v_unidad == 1) t = textureGrad(u_tex[1], v_uv, dx, dy);
    else if (v_unidad == 2) t = textureGrad(u_tex[2], v_uv, dx, dy);
    else if (v_unidad == 3) t = textureGrad(u_tex[3], v_uv, dx, dy);
    else if (v_unidad == 4) t = textureGrad(u_tex[4], v_uv, dx, dy);
    else if (v_unidad == 5) t = textureGrad(u_tex[5], v_uv, dx, dy);
    else if (v_unidad == 6) t = textureGrad(u_tex[6], v_uv, dx, dy);
    else if (v_unidad == 7) t = textureGrad(u_tex[7], v_uv, dx, dy);
    color_salida = t * v_color;
}
