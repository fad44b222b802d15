#version 330 core
// A flame filling its rectangle, rising from a soft base at the bottom edge:
// "fuerza" is its strength (0: no flame, about 1: full height), "ancho" the
// share of the rectangle's width its base takes. Animated by the canvas clock u_tiempo.
in vec2 v_uv;
in vec4 v_color;

uniform float fuerza;
uniform float ancho;
uniform float u_tiempo;

out vec4 color_salida;

float azar(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float ruido(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(azar(i), azar(i + vec2(1.0, 0.0)), u.x), mix(azar(i + vec2(0.0, 1.0)), azar(i + vec2(1.0, 1.0)), u.x),
               u.y);
}

float fbm(vec2 p) {
    float s = 0.0;
    float a = 0.5;
    for (int i = 0; i < 4; ++i) {
        s += a * ruido(p);
        p *= 2.03;
        a *= 0.5;
    }
    return s;
}

void main() {
    float f = clamp(fuerza, 0.0, 1.5);
    // x from the centre in flame widths, y up from the bottom edge.
    vec2 p = vec2((v_uv.x - 0.5) / max(ancho, 0.05), 1.0 - v_uv.y);
    float h = max(0.25 + 0.75 * min(f, 1.0), 0.01);
    float y = p.y / h;
    float w = max(1.0 - y, 0.0);  // the flame narrows toward its tip
    float d = abs(p.x) * 2.0 / max(w, 0.001);
    float n = fbm(vec2(p.x * 4.0, p.y * 3.0 - u_tiempo * 1.8));
    float calor = ((1.0 - d) + (n - 0.5) * 0.8) * w * min(f * 1.4, 1.0);
    calor = clamp(calor, 0.0, 1.0);
    vec3 c = mix(vec3(0.45, 0.04, 0.0), vec3(1.0, 0.42, 0.05), smoothstep(0.0, 0.45, calor));
    c = mix(c, vec3(1.0, 0.86, 0.45), smoothstep(0.45, 0.8, calor));
    c = mix(c, vec3(1.0, 0.97, 0.85), smoothstep(0.8, 1.0, calor));
    // The base fades in over its lowest tenth, so the flame never ends in a cut edge.
    float a = smoothstep(0.02, 0.3, calor) * smoothstep(0.0, 0.1, p.y);
    color_salida = vec4(c, a) * v_color;
}
