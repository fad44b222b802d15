#version 330 core
// Last pass with FXAA: the view drawn at its render scale goes to the output
// size with bilinear filtering, its edges smoothed. (Without FXAA the tone
// mapping writes to the output itself.)
in vec2 v_uv;
layout(location = 0) out vec4 color_salida;

uniform sampler2D u_imagen;
uniform vec2 u_texel;  // 1 / size of u_imagen

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec4 centro = texture(u_imagen, v_uv);
    vec3 no = texture(u_imagen, v_uv + vec2(-1.0, 1.0) * u_texel).rgb;
    vec3 ne = texture(u_imagen, v_uv + vec2(1.0, 1.0) * u_texel).rgb;
    vec3 so = texture(u_imagen, v_uv + vec2(-1.0, -1.0) * u_texel).rgb;
    vec3 se = texture(u_imagen, v_uv + vec2(1.0, -1.0) * u_texel).rgb;
    float lno = luma(no), lne = luma(ne), lso = luma(so), lse = luma(se), lc = luma(centro.rgb);
    float lmin = min(lc, min(min(lno, lne), min(lso, lse)));
    float lmax = max(lc, max(max(lno, lne), max(lso, lse)));
    vec2 dir = vec2(-((lno + lne) - (lso + lse)), (lno + lso) - (lne + lse));
    float reduce = max((lno + lne + lso + lse) * 0.03125, 1.0 / 128.0);
    float k = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * k, vec2(-8.0), vec2(8.0)) * u_texel;
    vec4 a = 0.5 * (texture(u_imagen, v_uv + dir * (1.0 / 3.0 - 0.5)) + texture(u_imagen, v_uv + dir * (2.0 / 3.0 - 0.5)));
    vec4 b = a * 0.5 + 0.25 * (texture(u_imagen, v_uv - dir * 0.5) + texture(u_imagen, v_uv + dir * 0.5));
    float lb = luma(b.rgb);
    color_salida = (lb < lmin || lb > lmax) ? a : b;
}
