// Falling water of a fountain: a veil on an open cylinder (UV x around,
// y from the top, 0, to the foot, 1). hilos threads run around it, falling
// at velocidad metres a second (negative rises) over its height alto; the
// veil's opacity is opacidad, and espuma_pie whitens its foot. Both faces
// drawn, blended, no depth writes, no shadow.
#estado mezcla_alfa sin_cull sin_escribir_profundidad sin_sombra
#incluir "arte/ruido.glsl"
uniform float alto = 1.0;
uniform float hilos = 12.0;
uniform float velocidad = 1.0;
uniform float opacidad = 0.6;
uniform float espuma_pie = 0.5;
uniform vec4 color = vec4(0.7, 0.86, 0.95, 1.0);

#vertice
out vec3 v_pos;
out vec2 v_uv;

void main() {
    mat4 m = motor_modelo();
    vec3 p, n, t;
    motor_vertice(p, n, t);
    vec4 mundo = m * vec4(p, 1.0);
    v_pos = mundo.xyz;
    v_uv = a_uv;
    gl_Position = m_vista_proy * mundo;
}

#fragmento
in vec3 v_pos;
in vec2 v_uv;

void main() {
    float t = camara_pos.w;
    float n_hilos = max(hilos, 1.0);
    float u = v_uv.x * n_hilos;
    float hilo = floor(u);
    float azar = arte_hash(vec2(hilo, 3.7));
    float dentro = 1.0 - abs(fract(u) - 0.5) * 2.0;
    float grueso = smoothstep(0.15, 0.7, dentro);
    // Metres along the veil, moving with the fall.
    float y = v_uv.y * max(alto, 0.01) - t * velocidad * (0.85 + 0.3 * azar);
    float gotas = arte_ruido(vec2(hilo * 7.1, y * 3.5)) * 0.6 + arte_ruido(vec2(hilo * 3.3, y * 9.0)) * 0.4;
    float vetas = smoothstep(0.3, 0.75, gotas);
    float pie = smoothstep(0.7, 1.0, v_uv.y) * espuma_pie;
    float a = opacidad * (0.35 + 0.65 * grueso * vetas) + pie * (0.5 + 0.5 * arte_ruido(vec2(u * 2.0, t * 3.0)));
    a *= smoothstep(0.0, 0.06, v_uv.y);
    vec3 luz = ambiente.rgb * 1.25 + (sol_color.w > 0.5 ? sol_color.rgb * 0.45 : vec3(0.0));
    vec3 c = mix(color.rgb, vec3(1.0), clamp(vetas * 0.35 + pie, 0.0, 1.0)) * luz;
    color_salida = vec4(motor_niebla(c, v_pos), clamp(a, 0.0, 1.0));
}
