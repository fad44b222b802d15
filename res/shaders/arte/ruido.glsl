// Small procedural helpers of the game's shaders: hashes, value noise and the
// luminance and saturation of a colour. Pure functions, usable in any stage.
float arte_hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float arte_hash3(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

// Value noise in 0 … 1, smooth.
float arte_ruido(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = arte_hash(i), b = arte_hash(i + vec2(1.0, 0.0));
    float c = arte_hash(i + vec2(0.0, 1.0)), d = arte_hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float arte_ruido3(vec3 p) {
    return arte_ruido(p.xz + p.y * 1.7) * 0.5 + arte_ruido(p.xy * 1.3 - p.z * 0.9) * 0.5;
}

float arte_lum(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }

float arte_saturacion(vec3 c) {
    float mx = max(c.r, max(c.g, c.b));
    float mn = min(c.r, min(c.g, c.b));
    return mx > 1e-4 ? (mx - mn) / mx : 0.0;
}

// Hue in 0 … 1 (red 0, green 1/3, blue 2/3).
float arte_tono(vec3 c) {
    float mx = max(c.r, max(c.g, c.b));
    float mn = min(c.r, min(c.g, c.b));
    float d = mx - mn;
    if (d < 1e-4) return 0.0;
    float h;
    if (mx == c.r) h = mod((c.g - c.b) / d, 6.0);
    else if (mx == c.g) h = (c.b - c.r) / d + 2.0;
    else h = (c.r - c.g) / d + 4.0;
    return h / 6.0;
}

// A tangent-space normal of a normal-map texel; a white texel (the engine's
// stand-in for an absent texture) reads as flat.
vec3 arte_normal_mapa(vec3 texel) {
    if (all(greaterThan(texel, vec3(0.995)))) return vec3(0.0, 0.0, 1.0);
    return texel * 2.0 - 1.0;
}
