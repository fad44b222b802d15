// Built-in lit material. Switches come as defines from the material:
// TEXTURA_ALBEDO, COLOR_VERTICE, SIN_SOMBREADO, CORTE_ALFA, TRANSPARENTE,
// CARTEL, CARTEL_Y, TEXTURA_NORMAL, TEXTURA_ORM, TEXTURA_RM, EMISION,
// TEXTURA_EMISION, ADITIVO. An opaque instance whose instance colour has
// alpha below 1 is drawn on that share of its pixels only (a fixed screen
// stipple): it fades while staying an opaque surface.
uniform vec4 albedo = vec4(1.0);
uniform float aspereza = 1.0;
uniform float metalico = 0.0;
uniform float especular = 0.5;
uniform vec3 emision = vec3(0.0);
uniform float umbral_alfa = 0.5;
uniform float escala_normal = 1.0;
uniform vec2 escala_uv = vec2(1.0);
uniform sampler2D textura_albedo;
uniform sampler2D textura_orm;
uniform sampler2D textura_normal;
uniform sampler2D textura_emision;

#vertice
out vec3 v_pos;
out vec3 v_normal;
out vec4 v_tangente;
out vec2 v_uv;
out vec4 v_color;
out float v_velo;

void main() {
    mat4 m = motor_modelo();
    vec3 po, n, to;
    motor_vertice(po, n, to);
    vec4 p = vec4(po, 1.0);
#if defined(CARTEL) || defined(CARTEL_Y)
    // Faces the camera: the model's origin and scale, the view's axes.
    vec3 centro = (m * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    vec3 esc = vec3(length(m[0].xyz), length(m[1].xyz), length(m[2].xyz));
#ifdef CARTEL
    vec3 derecha = vec3(m_vista[0][0], m_vista[1][0], m_vista[2][0]);
    vec3 arriba = vec3(m_vista[0][1], m_vista[1][1], m_vista[2][1]);
#else
    vec3 hacia = camara_pos.xyz - centro;
    hacia.y = 0.0;
    if (dot(hacia, hacia) < 1e-8) hacia = vec3(m_vista[0][2], 0.0, m_vista[2][2]);
    vec3 derecha = normalize(vec3(hacia.z, 0.0, -hacia.x));
    vec3 arriba = vec3(0.0, 1.0, 0.0);
#endif
    vec3 mundo = centro + derecha * (p.x * esc.x) + arriba * (p.y * esc.y);
    v_normal = normalize(cross(derecha, arriba));
    v_tangente = vec4(derecha, 1.0);
#else
    vec3 mundo = (m * p).xyz;
    v_normal = motor_normal_mundo(m, n);
    v_tangente = vec4(normalize(mat3(m) * to), a_tangente.w);
#endif
    v_pos = mundo;
    v_uv = a_uv * escala_uv;
#ifdef COLOR_VERTICE
    v_color = motor_color_vertice();
#else
    v_color = motor_color_instancia();
#endif
    v_velo = motor_velo();
    gl_Position = m_vista_proy * vec4(mundo, 1.0);
}

#fragmento
in vec3 v_pos;
in vec3 v_normal;
in vec4 v_tangente;
in vec2 v_uv;
in vec4 v_color;
in float v_velo;

void main() {
    vec4 base = albedo;
#ifdef TEXTURA_ALBEDO
    base *= texture(textura_albedo, v_uv);
#endif
    base *= v_color;  // vertex colours when switched on, and instance colours
#ifdef CORTE_ALFA
    if (base.a < umbral_alfa) discard;
#endif
#ifdef PASADA_SOMBRA
    color_salida = vec4(0.0);
    return;
#else
#if !defined(TRANSPARENTE) && !defined(ADITIVO)
    if (v_velo < 0.999) {
        if (motor_en_claro(v_pos, v_velo)) discard;
        base.a = 1.0;
    }
#endif
#ifdef SIN_SOMBREADO
    vec3 c = base.rgb;
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#ifdef TEXTURA_NORMAL
    vec3 t = normalize(v_tangente.xyz - n * dot(n, v_tangente.xyz));
    vec3 b = cross(n, t) * v_tangente.w;
    vec3 tn = texture(textura_normal, v_uv).xyz * 2.0 - 1.0;
    tn.xy *= escala_normal;
    n = normalize(mat3(t, b, n) * tn);
#endif
    float asp = aspereza;
    float met = metalico;
    float ao = 1.0;
#if defined(TEXTURA_ORM) || defined(TEXTURA_RM)
    vec3 orm = texture(textura_orm, v_uv).rgb;
    asp *= orm.g;
    met *= orm.b;
#ifdef TEXTURA_ORM
    ao = orm.r;
#endif
#endif
    vec3 c = motor_luz(v_pos, n, base.rgb * ao, asp, met, especular);
#endif
#ifdef EMISION
    vec3 e = emision;
#ifdef TEXTURA_EMISION
    e *= texture(textura_emision, v_uv).rgb;
#endif
    c += e;
#endif
#ifdef ADITIVO
    c *= 1.0 - motor_cantidad_niebla(v_pos);  // added light fades out in fog instead of adding fog
#else
    c = motor_niebla(c, v_pos);
#endif
#ifdef TRANSPARENTE
    color_salida = vec4(c, base.a);
#else
    color_salida = vec4(c, 1.0);
#endif
#endif
}
