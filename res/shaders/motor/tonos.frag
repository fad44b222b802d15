#version 330 core
// Exposure, glow, tone mapping and the linear to sRGB step. Alpha passes
// through (off-screen views with a transparent background). Each view's
// choices are compiled in, not branched on (a software renderer pays for
// every branch on every pixel): REINHARD or FILMICO (else a linear clamp),
// BRILLO_SUMA or BRILLO_SUAVE (the glow added before the tone mapping, or
// joined as a soft light after it), RECTO (partly covered pixels of a
// transparent background get straight, not premultiplied, colour) and AJUSTES
// (brightness, contrast, saturation).
in vec2 v_uv;
layout(location = 0) out vec4 color_salida;

uniform sampler2D u_escena;
uniform sampler2D u_brillo;
uniform float u_brillo_fuerza;
uniform float u_exposicion;
uniform float u_blanco;
uniform vec3 u_aces_blanco;  // the filmic curve at the white point
uniform vec3 u_ajustes;  // brightness, contrast, saturation

vec3 aces(vec3 c) { return (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14); }

// sRGB's curve from three square roots, within a quarter of a level of
// 8 bits of the exact power (which costs far more on a CPU rasteriser).
vec3 a_srgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 r1 = sqrt(c), r2 = sqrt(r1), r3 = sqrt(r2);
    vec3 curva = 0.662002687 * r1 + 0.684122060 * r2 - 0.323583601 * r3 - 0.0225411470 * c;
    return mix(c * 12.92, curva, step(vec3(0.0031308), c));
}

void main() {
    vec4 e = texture(u_escena, v_uv);
    vec3 c = e.rgb;
#ifdef RECTO
    if (e.a > 0.0) c /= e.a;
#endif
#if defined(BRILLO_SUMA) || defined(BRILLO_SUAVE)
    vec3 g = texture(u_brillo, v_uv).rgb * u_brillo_fuerza;
#endif
#ifdef BRILLO_SUMA
    c += g;
#endif
    c *= u_exposicion;
#if defined(REINHARD)
    c = c * (1.0 + c / (u_blanco * u_blanco)) / (1.0 + c);
#elif defined(FILMICO)
    c = clamp(aces(c) / u_aces_blanco, 0.0, 1.0);
#endif
#ifdef BRILLO_SUAVE
    c = clamp(c, 0.0, 1.0);
    vec3 b = 0.5 + 0.5 * clamp(g, 0.0, 1.0);
    vec3 d = mix(sqrt(c), ((16.0 * c - 12.0) * c + 4.0) * c, step(c, vec3(0.25)));
    c = c + (2.0 * b - 1.0) * (d - c);
#endif
    vec3 s = a_srgb(c);
#ifdef AJUSTES
    s *= u_ajustes.x;
    s = mix(vec3(0.5), s, u_ajustes.y);
    s = mix(vec3(dot(s, vec3(0.299, 0.587, 0.114))), s, u_ajustes.z);
#endif
    color_salida = vec4(clamp(s, 0.0, 1.0), clamp(e.a, 0.0, 1.0));
}
