#version 330 core
// Glow, one program per step (a software renderer pays for every branch):
// UMBRAL keeps what is brighter than the threshold (and the bloom share of
// everything); with CUATRO_TOMAS it reads four bilinear taps a source texel
// from the centre, the mean of a 4 x 4 block, for a target a quarter the
// source's size. Otherwise a 9-tap Gaussian blur along u_direccion (in texels)
// in five bilinear taps.
in vec2 v_uv;
layout(location = 0) out vec4 color_salida;

uniform sampler2D u_fuente;
uniform float u_umbral;
uniform float u_bloom;  // share of the whole picture kept, threshold or not
uniform vec2 u_direccion;
uniform vec2 u_texel_fuente;  // 1 / size of u_fuente

#ifdef UMBRAL
vec3 umbral(vec3 c) {
    float l = max(c.r, max(c.g, c.b));
    float k = min(max(l - u_umbral, 0.0) / max(l, 1e-4) + u_bloom, 1.0);
    return c * k;
}
#endif

void main() {
#ifdef UMBRAL
#ifdef CUATRO_TOMAS
    vec3 c = umbral(texture(u_fuente, v_uv + vec2(-1.0, -1.0) * u_texel_fuente).rgb);
    c += umbral(texture(u_fuente, v_uv + vec2(1.0, -1.0) * u_texel_fuente).rgb);
    c += umbral(texture(u_fuente, v_uv + vec2(-1.0, 1.0) * u_texel_fuente).rgb);
    c += umbral(texture(u_fuente, v_uv + vec2(1.0, 1.0) * u_texel_fuente).rgb);
    color_salida = vec4(c * 0.25, 1.0);
#else
    color_salida = vec4(umbral(texture(u_fuente, v_uv).rgb), 1.0);
#endif
#else
    const float w0 = 0.2270270270;
    const float w1 = 0.3162162162;
    const float w2 = 0.0702702703;
    vec3 c = texture(u_fuente, v_uv).rgb * w0;
    c += texture(u_fuente, v_uv + u_direccion * 1.3846153846).rgb * w1;
    c += texture(u_fuente, v_uv - u_direccion * 1.3846153846).rgb * w1;
    c += texture(u_fuente, v_uv + u_direccion * 3.2307692308).rgb * w2;
    c += texture(u_fuente, v_uv - u_direccion * 3.2307692308).rgb * w2;
    color_salida = vec4(c, 1.0);
#endif
}
