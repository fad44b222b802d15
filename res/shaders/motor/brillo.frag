#version 330 core
// Glow: u_paso 0 keeps what is brighter than the threshold (and the bloom
// share of everything); otherwise a
// 9-tap Gaussian blur along u_direccion (in texels).
in vec2 v_uv;
layout(location = 0) out vec4 color_salida;

uniform sampler2D u_fuente;
uniform int u_paso;
uniform float u_umbral;
uniform float u_bloom;  // share of the whole picture kept, threshold or not
uniform vec2 u_direccion;

void main() {
    if (u_paso == 0) {
        vec3 c = texture(u_fuente, v_uv).rgb;
        float l = max(c.r, max(c.g, c.b));
        float k = min(max(l - u_umbral, 0.0) / max(l, 1e-4) + u_bloom, 1.0);
        color_salida = vec4(c * k, 1.0);
        return;
    }
    const float w0 = 0.2270270270;
    const float w1 = 0.3162162162;
    const float w2 = 0.0702702703;
    vec3 c = texture(u_fuente, v_uv).rgb * w0;
    c += texture(u_fuente, v_uv + u_direccion * 1.3846153846).rgb * w1;
    c += texture(u_fuente, v_uv - u_direccion * 1.3846153846).rgb * w1;
    c += texture(u_fuente, v_uv + u_direccion * 3.2307692308).rgb * w2;
    c += texture(u_fuente, v_uv - u_direccion * 3.2307692308).rgb * w2;
    color_salida = vec4(c, 1.0);
}
