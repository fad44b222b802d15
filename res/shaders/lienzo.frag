#version 330 core
// 2D canvas: texture times colour. Untextured shapes sample a white texel.
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_textura;

out vec4 color_salida;

void main() {
    color_salida = texture(u_textura, v_uv) * v_color;
}
