// Skin mark pass: drawn over a skin surface of a modular body, the mark
// texture ("marca", alpha = coverage) tinted by "tinte", blended on top.
#estado mezcla_alfa sin_escribir_profundidad sin_sombra
uniform sampler2D marca;
uniform vec4 tinte = vec4(1.0);

#vertice
out vec2 v_uv;
out vec3 v_pos;
out vec3 v_normal;

void main() {
    mat4 m = motor_modelo();
    vec3 po, n, to;
    motor_vertice(po, n, to);
    vec3 mundo = (m * vec4(po, 1.0)).xyz;
    v_pos = mundo;
    v_normal = motor_normal_mundo(m, n);
    v_uv = a_uv;
    gl_Position = m_vista_proy * vec4(mundo, 1.0);
}

#fragmento
in vec2 v_uv;
in vec3 v_pos;
in vec3 v_normal;

void main() {
    vec4 t = texture(marca, v_uv);
    if (t.a < 0.02) discard;
    vec3 c = motor_luz(v_pos, normalize(v_normal), t.rgb * tinte.rgb, 0.7, 0.0, 0.4);
    color_salida = vec4(motor_niebla(c, v_pos), t.a);
}
