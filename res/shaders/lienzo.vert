#version 330 core
// 2D canvas: positions in canvas pixels (top-left origin), texture
// coordinates, a colour that may exceed 1 (tints that brighten) and the
// texture unit of the batch that the vertex samples (-1: none).
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in int a_unidad;

uniform mat4 u_proyeccion;

out vec2 v_uv;
out vec4 v_color;
flat out int v_unidad;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_unidad = a_unidad;
    gl_Position = u_proyeccion * vec4(a_pos, 0.0, 1.0);
}
