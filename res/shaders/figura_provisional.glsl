// Character surface used by the figures until the game's material service
// provides its own shaders: lit PBR-ish colour with the figure's parameters
// (tint, textures, emission with rim and pulse, hit flash, appearance tints,
// hair mask, finish). The real look belongs to the game's main shaders.
uniform vec4 tinte = vec4(1.0);
uniform float aspereza = 0.72;
uniform float metal = 0.0;
uniform float especular = 0.42;
uniform float saturacion = 1.0;
uniform float brillo = 1.0;
uniform float aspereza_varia = 0.0;
uniform bool con_mapas = false;
uniform sampler2D mapa_color;
uniform sampler2D mapa_normal;
uniform sampler2D mapa_arm;
uniform float escala_uv = 1.0;
uniform float ganancia = 1.0;
uniform float fuerza_color = 1.0;
uniform float fuerza_relieve = 0.0;
uniform float fuerza_ao = 0.0;
uniform float alpha_corte = 0.0;
uniform vec4 emision_color = vec4(0.0);
uniform float emision_fuerza = 0.0;
uniform float emision_borde = 0.0;
uniform float emision_pulso = 0.0;
uniform float golpe = 0.0;
uniform vec4 ropa_acento = vec4(0.0);
uniform float acento_luz = 0.0;
uniform vec4 piel_color = vec4(0.0);
uniform vec4 ropa_color = vec4(0.0);
uniform bool con_pelo = false;
uniform sampler2D pelo_mapa;
uniform float pelo_ref = 0.3;
uniform vec4 pelo_color = vec4(0.0);
uniform float grabado = 0.0;
uniform float destello = 0.0;
uniform vec4 destello_color = vec4(1.0);
uniform float flujo = 0.0;
uniform vec4 flujo_color = vec4(1.0);

#vertice
out vec3 v_pos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
    mat4 m = motor_modelo();
    vec3 po, n, to;
    motor_vertice(po, n, to);
    vec3 mundo = (m * vec4(po, 1.0)).xyz;
    v_pos = mundo;
    v_normal = motor_normal_mundo(m, n);
    v_uv = a_uv * escala_uv;
    v_color = motor_color_instancia();
    gl_Position = m_vista_proy * vec4(mundo, 1.0);
}

#fragmento
in vec3 v_pos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

void main() {
    vec4 base = tinte * v_color;
    if (con_mapas) {
        vec4 t = texture(mapa_color, v_uv);
        base.rgb *= mix(vec3(1.0), t.rgb * ganancia, fuerza_color);
        base.a *= t.a;
    }
    if (alpha_corte > 0.0 && base.a < alpha_corte) discard;
#ifdef PASADA_SOMBRA
    color_salida = vec4(0.0);
    return;
#else
    float gris = dot(base.rgb, vec3(0.299, 0.587, 0.114));
    base.rgb = mix(vec3(gris), base.rgb, saturacion) * brillo;
    base.rgb = mix(base.rgb, piel_color.rgb, piel_color.a * 0.5);
    base.rgb = mix(base.rgb, ropa_color.rgb * max(gris * 1.6, 0.25), ropa_color.a * 0.5);
    base.rgb = mix(base.rgb, ropa_acento.rgb, ropa_acento.a * 0.3);
    if (con_pelo) {
        float h = texture(pelo_mapa, v_uv).r;
        base.rgb = mix(base.rgb, pelo_color.rgb * (0.5 + pelo_ref), h * pelo_color.a);
    }
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float asp = aspereza;
    float met = metal;
    float ao = 1.0;
    if (con_mapas && fuerza_ao > 0.0) {
        vec3 arm = texture(mapa_arm, v_uv).rgb;
        ao = mix(1.0, arm.r, fuerza_ao);
        asp *= arm.g;
        met *= arm.b;
    }
    vec3 c = motor_luz(v_pos, n, base.rgb * ao, asp, met, especular);
    vec3 v = normalize(camara_pos.xyz - v_pos);
    float borde = pow(1.0 - max(dot(n, v), 0.0), 2.0);
    float pulso = emision_pulso > 0.0 ? 0.75 + 0.25 * sin(camara_pos.w * emision_pulso * 3.0) : 1.0;
    float e = emision_fuerza * mix(1.0, borde * 2.0, clamp(emision_borde, 0.0, 1.0)) * pulso;
    c += emision_color.rgb * e;
    c += ropa_acento.rgb * acento_luz;
    c += destello_color.rgb * destello * 0.1 * borde + flujo_color.rgb * flujo * 0.05;
    c = mix(c, vec3(1.0, 0.95, 0.9), clamp(golpe, 0.0, 1.0) * 0.6);
    color_salida = vec4(motor_niebla(c, v_pos), 1.0);
#endif
}
