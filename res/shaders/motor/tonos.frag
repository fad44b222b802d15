#version 330 core
// Exposure, glow, tone mapping and the linear to sRGB step. Alpha passes
// through (off-screen views with a transparent background).
in vec2 v_uv;
layout(location = 0) out vec4 color_salida;

uniform sampler2D u_escena;
uniform sampler2D u_brillo;
uniform float u_brillo_fuerza;
uniform int u_brillo_suave;  // 1: the glow joins as a soft light after the tone mapping
uniform float u_exposicion;
uniform int u_modo;  // 0 linear (clamp), 1 Reinhard, 2 filmic (ACES fit)
uniform float u_blanco;
uniform vec3 u_ajustes;  // brightness, contrast, saturation (1, 1, 1: unchanged)
uniform int u_recto;  // 1: partly covered pixels of a transparent background get straight (not premultiplied) colour

vec3 aces(vec3 c) { return (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14); }

vec3 a_srgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
    vec4 e = texture(u_escena, v_uv);
    vec3 c = e.rgb;
    if (u_recto == 1 && e.a > 0.0) c /= e.a;
    vec3 g = vec3(0.0);
    if (u_brillo_fuerza > 0.0) g = texture(u_brillo, v_uv).rgb * u_brillo_fuerza;
    if (u_brillo_suave == 0) c += g;
    c *= u_exposicion;
    if (u_modo == 1) {
        c = c * (1.0 + c / (u_blanco * u_blanco)) / (1.0 + c);
    } else if (u_modo == 2) {
        c = clamp(aces(c) / aces(vec3(u_blanco)), 0.0, 1.0);
    }
    if (u_brillo_suave == 1) {
        c = clamp(c, 0.0, 1.0);
        vec3 b = 0.5 + 0.5 * clamp(g, 0.0, 1.0);
        vec3 d = mix(sqrt(c), ((16.0 * c - 12.0) * c + 4.0) * c, step(c, vec3(0.25)));
        c = c + (2.0 * b - 1.0) * (d - c);
    }
    vec3 s = a_srgb(c);
    s *= u_ajustes.x;
    s = mix(vec3(0.5), s, u_ajustes.y);
    s = mix(vec3(dot(s, vec3(0.299, 0.587, 0.114))), s, u_ajustes.z);
    color_salida = vec4(clamp(s, 0.0, 1.0), clamp(e.a, 0.0, 1.0));
}
