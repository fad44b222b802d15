// Seaweed on the sea floor: ribbons that sway in the current, more toward
// their tips, each tuft at its own phase (from where it stands). Lit by
// the sun and the sky's light with the engine's lighting and fog; vertex
// colours (foot to tip) times instance colours; seen from both sides.
#estado sin_cull

#vertice
out vec3 v_pos;
out vec3 v_normal;
out vec4 v_color;

void main() {
    mat4 m = motor_modelo();
    vec3 p, n, t;
    motor_vertice(p, n, t);
    vec3 pie = (m * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    float fase = pie.x * 0.73 + pie.z * 0.51;
    float tiempo = camara_pos.w;
    float k = max(p.y, 0.0);
    k = k * k * 0.35;
    p.x += sin(tiempo * 1.3 + fase + p.y * 1.1) * 0.16 * k;
    p.z += cos(tiempo * 1.05 + fase * 1.3 + p.y * 0.8) * 0.11 * k;
    vec4 mundo = m * vec4(p, 1.0);
    v_pos = mundo.xyz;
    v_normal = motor_normal_mundo(m, n);
    v_color = motor_color_vertice();
    gl_Position = m_vista_proy * mundo;
}

#fragmento
in vec3 v_pos;
in vec3 v_normal;
in vec4 v_color;

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#ifdef PASADA_SOMBRA
    color_salida = vec4(0.0);
    return;
#endif
    vec3 c = motor_luz(v_pos, n, v_color.rgb, 0.8, 0.0, 0.2);
    color_salida = vec4(motor_niebla(c, v_pos), 1.0);
}
