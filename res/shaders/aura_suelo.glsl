// Ground aura under a figure or a mount: a flat square facing up, drawn as a
// glowing ring with a soft inner fill and a slow turning shimmer. "color" is
// its colour, "fuerza" its strength.
#estado sin_cull mezcla_aditiva sin_escribir_profundidad sin_sombra
uniform vec4 color = vec4(1.0, 0.8, 0.3, 1.0);
uniform float fuerza = 1.0;

#vertice
out vec2 v_uv;
out vec3 v_pos;

void main() {
    mat4 m = motor_modelo();
    vec3 po, n, to;
    motor_vertice(po, n, to);
    vec3 mundo = (m * vec4(po, 1.0)).xyz;
    v_pos = mundo;
    v_uv = a_uv;
    gl_Position = m_vista_proy * vec4(mundo, 1.0);
}

#fragmento
in vec2 v_uv;
in vec3 v_pos;

void main() {
    vec2 p = v_uv * 2.0 - 1.0;
    float r = length(p);
    if (r > 1.0) discard;
    float anillo = smoothstep(0.62, 0.82, r) * (1.0 - smoothstep(0.86, 1.0, r));
    float relleno = (1.0 - r) * 0.25;
    float ang = atan(p.y, p.x);
    float brillo = 0.75 + 0.25 * sin(ang * 6.0 + camara_pos.w * 1.5);
    float a = (anillo * brillo + relleno) * fuerza;
    color_salida = vec4(color.rgb * a * (1.0 - motor_cantidad_niebla(v_pos)), a);
}
