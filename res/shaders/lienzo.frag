#version 330 core
// 2D canvas: texture times colour. Untextured shapes carry the texture
// coordinate (-1, -1) and take the colour alone, so they batch with any
// texture.
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_textura;

out vec4 color_salida;

void main() {
    vec4 t = v_uv.x < -0.5 ? vec4(1.0) : texture(u_textura, v_uv);
    color_salida = t * v_color;
}
