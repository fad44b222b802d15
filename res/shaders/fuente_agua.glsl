// Still water of a fountain's pool or basin: a flat disc of radius radio
// (object space, centred on the origin) whose ripples run out from the ring
// where the falling water lands (cae_en, a share of the radius), with foam
// on that ring and a brighter rim where the water meets the stone.
#estado mezcla_alfa sin_sombra
#incluir "arte/ruido.glsl"
uniform float radio = 1.0;
uniform float cae_en = 0.8;
uniform vec4 color = vec4(0.22, 0.5, 0.6, 0.82);
uniform vec4 color_espuma = vec4(0.9, 0.96, 1.0, 1.0);

#vertice
out vec3 v_pos;
out vec2 v_local;

void main() {
    mat4 m = motor_modelo();
    vec3 p, n, t;
    motor_vertice(p, n, t);
    vec4 mundo = m * vec4(p, 1.0);
    v_pos = mundo.xyz;
    v_local = p.xz;
    gl_Position = m_vista_proy * mundo;
}

#fragmento
in vec3 v_pos;
in vec2 v_local;

void main() {
    float t = camara_pos.w;
    float r = length(v_local) / max(radio, 0.01);
    float dr = r - cae_en;
    // Rings leaving the landing ring on both sides, fading with distance.
    float fase = abs(dr) * 38.0 - t * 5.0;
    float anillo = sin(fase) * exp(-abs(dr) * 5.0);
    vec2 dir = length(v_local) > 1e-4 ? normalize(v_local) : vec2(0.0);
    vec2 d = dir * cos(fase) * sign(dr) * exp(-abs(dr) * 5.0) * 0.35;
    d += (vec2(arte_ruido(v_pos.xz * 6.0 + t), arte_ruido(v_pos.zx * 6.0 - t)) - 0.5) * 0.12;
    vec3 n = normalize(vec3(-d.x, 1.0, -d.y));
    vec3 v = normalize(camara_pos.xyz - v_pos);
    float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 luz = ambiente.rgb * 1.1;
    if (sol_color.w > 0.5) luz += sol_color.rgb * max(dot(n, sol_dir.xyz), 0.0) * 0.5;
    vec3 c = color.rgb * luz * (0.9 + 0.1 * anillo);
    vec3 cielo = ambiente.rgb * 1.7 + niebla_color.rgb * 0.4;
    c = mix(c, cielo, fresnel * 0.7);
    if (sol_color.w > 0.5) c += sol_color.rgb * pow(max(dot(n, normalize(sol_dir.xyz + v)), 0.0), 220.0) * 2.0;
    float espuma = smoothstep(0.12, 0.0, abs(dr)) * (0.55 + 0.45 * arte_ruido(v_pos.xz * 14.0 + t * 2.0));
    espuma += smoothstep(0.9, 1.0, r) * 0.35;
    espuma = clamp(espuma, 0.0, 1.0) * color_espuma.a;
    c = mix(c, color_espuma.rgb * luz, espuma);
    float alfa = clamp(max(color.a, espuma) + fresnel * 0.2, 0.0, 1.0);
    color_salida = vec4(motor_niebla(c, v_pos), alfa);
}
