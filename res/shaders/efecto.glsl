// The effect shader: every layer of the effects node and the ghost bodies of
// the summons. Premultiplied light, no depth write, no shadows. One life value `vida`
// (0 -> 1) drives everything: the colour goes from `color` to `color_final`,
// the mesh grows towards `crece` (1: no growth), spins `gira` turns about its
// axis, rises `sube` units (a negative value falls, accelerating), and the
// light fades as (1 - vida) ^ `desvanece`, so a layer is dark at its end.
// `fuerza` is its strength, `temblor` a flicker, `nucleo` the white-hot core,
// `disuelve` an erosion by noise over the life. `forma` picks the shape drawn
// on the mesh:
//   0 plain (by mesh: flare, banded ring, rising column, soft disc, shell)
//   1 sigil circle    2 slash crescent   3 spark (faces the view, `tam_chispa`)
//   4 shock ring      5 beam strike      6 orb / sphere shell
//   7 ghost body      8 trail arc (`arco`)  9 ray burst (`rayos`)  10 flame
// `tipo_malla` tells the mesh (0 square, 1 torus, 2 column, 3 level square,
// 4 sphere, 5 a model).
// The colours are display (sRGB) colours, as the effect tables write them;
// the light is worked in linear terms, so they are converted first. A layer's
// light is eased towards LUZ_MAX (keeping the colour's proportions) and it
// covers part of what lies behind in proportion to its light (alpha, up to
// TAPA_MAX; the blend is premultiplied): over a bright sunlit ground a
// layer shows its own hue instead of adding up with the ground's to white,
// and over the dark it still only adds light. The white-hot core whitens a
// layer's colour by at most NUCLEO_MAX.
#estado sin_cull mezcla_premultiplicada sin_escribir_profundidad sin_sombra
uniform float vida = 0.0;
uniform vec3 color = vec3(1.0, 1.0, 1.0);
uniform vec3 color_final = vec3(1.0, 1.0, 1.0);
uniform float fuerza = 1.0;
uniform float crece = 1.0;
uniform float gira = 0.0;
uniform float sube = 0.0;
uniform float desvanece = 1.0;
uniform float temblor = 0.0;
uniform int forma = 0;
uniform float nucleo = 0.5;
uniform float disuelve = 0.0;
uniform float arco = 0.5;
uniform float rayos = 8.0;
uniform float tam_chispa = 0.0;
uniform int tipo_malla = 0;

#define EF_PI 3.14159265
#define EF_TAU 6.2831853

float ef_cuad(float x) { return x * x; }

vec3 ef_lineal(vec3 c) {
    c = max(c, vec3(0.0));
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

#define LUZ_MAX 1.4
#define NUCLEO_MAX 0.2
#define TAPA_POR_LUZ 5.0
#define TAPA_MAX 0.9

float ef_sale(float t) { return 1.0 - (1.0 - t) * (1.0 - t); }

float ef_hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float ef_ruido(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = ef_hash(i), b = ef_hash(i + vec2(1.0, 0.0));
    float c = ef_hash(i + vec2(0.0, 1.0)), d = ef_hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float ef_fbm(vec2 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 3; ++i) {
        s += a * ef_ruido(p);
        p = p * 2.03 + vec2(1.7, 9.2);
        a *= 0.5;
    }
    return s / 0.875;
}

#vertice
out vec3 v_local;
out vec3 v_pos;
out vec3 v_normal;
out vec2 v_uv;
out float v_semilla;

void main() {
    vec3 po, n, to;
    motor_vertice(po, n, to);
    mat4 m = motor_modelo();
    float t = clamp(vida, 0.0, 1.0);
    float e = ef_sale(t);
    float s = max(0.0, 1.0 + (crece - 1.0) * 0.6 * e);
    float ang = gira * EF_TAU * t;
    float ca = cos(ang), sa = sin(ang);
    vec3 lp = po;
    vec3 ln = n;
    if (tipo_malla == 0) {
        lp.xy = vec2(ca * lp.x - sa * lp.y, sa * lp.x + ca * lp.y);
    } else if (tipo_malla < 5) {
        lp.xz = vec2(ca * lp.x - sa * lp.z, sa * lp.x + ca * lp.z);
        ln.xz = vec2(ca * ln.x - sa * ln.z, sa * ln.x + ca * ln.z);
    }
    vec3 mundo;
    if (forma == 3) {
        // A spark faces the view whatever the square's turn.
        vec3 centro = (m * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
        float mitad = tam_chispa > 0.0 ? tam_chispa : 0.8 * length(m[0].xyz);
        vec3 der = vec3(m_vista[0][0], m_vista[1][0], m_vista[2][0]);
        vec3 arr = vec3(m_vista[0][1], m_vista[1][1], m_vista[2][1]);
        mundo = centro + (der * lp.x + arr * lp.y) * (mitad * s / 0.8);
    } else {
        mundo = (m * vec4(lp * s, 1.0)).xyz;
    }
    mundo.y += sube * (sube < 0.0 ? t * t : e);
    v_local = po;
    v_pos = mundo;
    v_normal = motor_normal_mundo(m, ln);
    v_uv = a_uv;
    v_semilla = fract(dot(m[3].xyz, vec3(12.9898, 78.233, 37.719)));
    gl_Position = m_vista_proy * vec4(mundo, 1.0);
}

#fragmento
in vec3 v_local;
in vec3 v_pos;
in vec3 v_normal;
in vec2 v_uv;
in float v_semilla;

// How squarely the surface faces the eye (1 facing, 0 edge-on).
float ef_frente() {
    vec3 v = normalize(camara_pos.xyz - v_pos);
    vec3 n = normalize(v_normal);
    return abs(dot(n, v));
}

// 0 plain layers: the look depends on the mesh.
float ef_plana(vec2 p, float t, float reloj, out float blanco) {
    float r = length(p);
    blanco = 0.0;
    if (tipo_malla == 0) {
        // A flare: a streak of light, sharp and tapering to both ends, with a
        // faint cross streak and a small halo at its heart.
        float largo = 1.0 - smoothstep(0.05, 0.95, abs(p.x));
        float grueso = mix(0.02, 0.09, largo);
        float raya = exp(-abs(p.y) / grueso) * largo;
        float cruz = exp(-abs(p.x) * 30.0) * (1.0 - smoothstep(0.0, 0.45, abs(p.y))) * 0.35;
        float halo = exp(-r * r * 10.0) * 0.45;
        blanco = raya * exp(-r * r * 6.0) * nucleo * 0.8 + exp(-r * r * 40.0) * nucleo;
        return (raya * 1.3 + cruz + halo) * (1.0 - smoothstep(0.85, 1.0, r));
    }
    if (tipo_malla == 1) {
        // A ring of light that runs round: bright bands over a faint band,
        // brightest along its rim.
        float bandas = 0.35 + 0.65 * pow(0.5 + 0.5 * sin(v_uv.x * EF_TAU * 7.0 - reloj * 4.0), 2.0);
        float f = ef_frente();
        float borde = pow(1.0 - f, 2.0);
        blanco = pow(f, 6.0) * nucleo * 0.3;
        return (0.2 + 0.35 * f + 0.6 * borde) * bandas;
    }
    if (tipo_malla == 2) {
        float h = clamp(v_local.y / 1.6 + 0.5, 0.0, 1.0);
        float a = atan(v_local.z, v_local.x);
        // Rising streaks of light, brighter towards the silhouette.
        float vetas = ef_fbm(vec2(a * 2.2 + v_semilla * 4.0, h * 1.6 - reloj * 1.8 - t * 2.5));
        vetas = smoothstep(0.3, 0.8, vetas);
        float borde = pow(1.0 - ef_frente(), 1.5);
        float alto = pow(1.0 - h, 1.2) * smoothstep(0.0, 0.25, h);
        blanco = vetas * (1.0 - h) * nucleo * 0.25;
        return alto * (0.06 + 0.35 * borde + vetas * (0.4 + 0.8 * borde));
    }
    if (tipo_malla == 3) {
        blanco = exp(-r * r * 10.0) * nucleo * 0.5;
        return (1.0 - smoothstep(0.2, 1.0, r)) * (0.7 + 0.3 * ef_ruido(p * 4.0 + reloj));
    }
    float borde = ef_cuad(1.0 - ef_frente());
    return borde * 1.2 + 0.12;
}

// 1 a sigil: two rings, a six-pointed star, runes between the rings; drawn on in the first quarter.
float ef_sigilo(vec2 p, float t, out float blanco) {
    float r = length(p);
    float a = atan(p.y, p.x);
    float linea = 0.0;
    linea += exp(-ef_cuad((r - 0.93) / 0.022));
    linea += exp(-ef_cuad((r - 0.72) / 0.016)) * 0.9;
    linea += exp(-ef_cuad((r - 0.3) / 0.014)) * 0.7;
    for (int k = 0; k < 2; ++k) {
        float giro = float(k) * EF_PI / 3.0;
        float sector = mod(a + giro, EF_TAU / 3.0) - EF_PI / 3.0;
        float d = r * cos(sector) - 0.72 * 0.5;
        linea += exp(-ef_cuad(d / 0.014)) * step(r, 0.73);
    }
    float celda = floor((a + EF_PI) / EF_TAU * 36.0);
    float dentro = fract((a + EF_PI) / EF_TAU * 36.0);
    float runa = step(0.45, ef_hash(vec2(celda, 3.0))) * step(0.15, dentro) * step(dentro, 0.8);
    float banda = smoothstep(0.76, 0.78, r) * (1.0 - smoothstep(0.87, 0.89, r));
    float alt = step(0.5, fract(r * 40.0 + ef_hash(vec2(celda, 7.0))));
    linea += runa * banda * (0.55 + 0.45 * alt);
    float trazo = (a + EF_PI) / EF_TAU;
    float dibujado = smoothstep(trazo - 0.04, trazo, t * 4.0);
    blanco = linea * nucleo * 0.3;
    float fondo = (1.0 - smoothstep(0.0, 0.95, r)) * 0.12;
    return (linea * dibujado + fondo) * (1.0 - smoothstep(0.96, 1.0, r));
}

// 2 a crescent cut, swept from one tip to the other.
float ef_corte(vec2 p, float t, out float blanco) {
    float d1 = length(p) - 0.92;
    float d2 = length(p - vec2(0.0, -0.3)) - 0.82;
    float cuerpo = smoothstep(0.03, -0.03, d1) * smoothstep(-0.03, 0.05, d2);
    float filo = exp(-abs(d1) * 22.0) * smoothstep(-0.05, 0.02, d2);
    float ang = atan(p.x, p.y);
    float cabeza = mix(-1.9, 2.1, ef_sale(min(t * 2.4, 1.0)));
    float estela = ang < cabeza ? clamp(1.0 - (cabeza - ang) / 2.2, 0.0, 1.0) : 0.0;
    blanco = filo * estela * nucleo;
    return (cuerpo * 0.55 + filo * 1.1) * estela;
}

// 3 a spark: a hot core, a soft halo and a four-pointed glint.
float ef_chispa(vec2 p, out float blanco) {
    float r = length(p);
    float nucleo_c = exp(-r * r * 28.0);
    float halo = exp(-r * r * 5.0) * 0.5;
    float brillo = (exp(-abs(p.x) * 22.0) + exp(-abs(p.y) * 22.0)) * (1.0 - smoothstep(0.0, 0.9, r)) * 0.35;
    blanco = nucleo_c * clamp(nucleo, 0.0, 2.0) * 0.6;
    return (nucleo_c * 1.3 + halo + brillo) * (1.0 - smoothstep(0.85, 1.0, r));
}

// 4 a shock ring that runs outwards and thins.
float ef_onda(vec2 p, float t, out float blanco) {
    float r = length(p);
    float a = atan(p.y, p.x);
    float radio = mix(0.42, 0.86, ef_sale(t));
    float ancho = mix(0.11, 0.035, t);
    float anillo = exp(-ef_cuad((r - radio) / ancho));
    float rugoso = 0.8 + 0.2 * ef_ruido(vec2(a * 5.0, t * 3.0));
    float relleno = (1.0 - smoothstep(0.0, radio, r)) * nucleo * 0.22 * (1.0 - t);
    blanco = anillo * nucleo * 0.35;
    return (anillo * 1.3 * rugoso + relleno) * (1.0 - smoothstep(0.95, 1.0, r));
}

// 5 a beam that strikes from the top down: a jagged bolt over a glowing core.
float ef_rayo(float t, float reloj, out float blanco) {
    float h = clamp(v_local.y / 1.6 + 0.5, 0.0, 1.0);
    vec3 der = vec3(m_vista[0][0], m_vista[1][0], m_vista[2][0]);
    float x = dot(normalize(v_normal), der);
    float salto = floor(reloj * 14.0);
    float linea = (ef_ruido(vec2(h * 7.0 + v_semilla * 11.0, salto)) - 0.5) * 0.8;
    linea += (ef_ruido(vec2(h * 23.0, salto + 5.0)) - 0.5) * 0.25;
    float rama = exp(-abs(x - linea) * 16.0);
    float halo = exp(-x * x * 7.0) * 0.22;
    float llegada = smoothstep(1.0 - t * 6.0 - 0.05, 1.0 - t * 6.0 + 0.05, h);
    float pie = exp(-h * 7.0) * 0.8;
    blanco = rama * nucleo;
    return (rama * 1.5 + halo + pie) * llegada * (0.85 + 0.15 * sin(reloj * 60.0));
}

// 6 an orb: a bright rim, a swirling inside.
float ef_orbe(float reloj, out float blanco) {
    float f = ef_frente();
    float borde = pow(1.0 - f, 3.0);
    float plasma = ef_fbm(v_uv * vec2(9.0, 4.5) + vec2(reloj * 0.5, -reloj * 0.3));
    plasma = smoothstep(0.35, 0.85, plasma);
    blanco = pow(f, 8.0) * nucleo * 0.35;
    return borde * 1.3 + f * f * (0.06 + 0.3 * plasma);
}

// 7 a ghost body: a glowing outline over a faint fill with running lines.
float ef_fantasma(float reloj, out float blanco) {
    float f = ef_frente();
    float borde = pow(1.0 - f, 1.8);
    float lineas = 0.8 + 0.2 * sin(v_pos.y * 26.0 - reloj * 6.0);
    blanco = borde * borde * 0.25;
    return (borde * 1.1 + 0.2) * lineas;
}

// 8 a trail arc swept along a part of a circle.
float ef_estela(vec2 p, float t, out float blanco) {
    float r = length(p);
    float psi = atan(p.x, p.y);
    float largo = max(EF_TAU * arco, 0.05);
    float inicio = 1.5 * EF_PI - largo;
    float s = mod(psi - inicio, EF_TAU) / largo;
    float cabeza = ef_sale(min(t * 1.7, 1.0)) * 1.15;
    float estela = (s <= 1.0 && s < cabeza) ? pow(clamp(1.0 - (cabeza - s) / 0.75, 0.0, 1.0), 1.5) : 0.0;
    float banda = smoothstep(0.4, 0.58, r) * (1.0 - smoothstep(0.9, 0.99, r));
    float filo = exp(-abs(r - 0.9) * 22.0);
    blanco = filo * estela * nucleo * 0.6;
    return (banda * 0.5 + filo * 1.0) * estela;
}

// 9 a burst of rays of uneven lengths around a flash.
float ef_estallido(vec2 p, float t, out float blanco) {
    float r = length(p);
    float a = atan(p.y, p.x);
    float n = max(rayos, 1.0);
    float cual = floor((a + EF_PI) / EF_TAU * n + 0.5);
    float rayo = pow(abs(cos(a * n * 0.5)), 6.0 + 40.0 * r);
    float largo = mix(0.3, 1.0, ef_sale(t)) * (0.6 + 0.4 * ef_hash(vec2(cual, 1.3)));
    float rayos_f = rayo * (1.0 - smoothstep(largo * 0.55, largo, r)) * smoothstep(0.02, 0.12, r);
    float centro = exp(-r * r * 12.0) * (1.0 - t) * 1.4;
    blanco = centro * nucleo * 0.5;
    return rayos_f * 1.2 + centro;
}

// 10 a flame: a teardrop whose edge licks upwards, a hot core, thinning and
// breaking up at the top as its life (and `disuelve`) runs out.
float ef_llama(vec2 p, float t, float reloj, out float blanco) {
    float y = clamp(p.y * 0.5 + 0.5, 0.0, 1.0);
    float torcer = (ef_ruido(vec2(p.y * 2.5 - reloj * 3.5, reloj * 0.7 + v_semilla * 9.0)) - 0.5) * 0.4 * y;
    float x = p.x + torcer;
    float lenguas = ef_fbm(vec2(x * 2.5 + v_semilla * 3.0, y * 3.0 - reloj * 5.0));
    float ancho = 0.6 * pow(max(0.0, 1.0 - y), 0.7) * (0.5 + 0.5 * smoothstep(0.0, 0.25, y));
    ancho *= (0.75 + 0.5 * lenguas) * (1.0 - 0.35 * t * disuelve);
    float cuerpo = 1.0 - smoothstep(ancho * 0.35, ancho, abs(x));
    float corte = smoothstep(0.0, 0.25, lenguas + 0.55 - y * (0.5 + 0.6 * t * disuelve));
    float base = smoothstep(0.0, 0.1, y);
    float centro = 1.0 - smoothstep(0.0, ancho * 0.45, abs(x));
    blanco = centro * pow(1.0 - y, 1.5) * nucleo * 0.8;
    return cuerpo * corte * base * (0.55 + 0.6 * centro) * 1.2;
}

void main() {
    float t = clamp(vida, 0.0, 1.0);
    float reloj = camara_pos.w;
    vec3 c1 = ef_lineal(color), c2 = ef_lineal(color_final);
    vec3 col = mix(c1, c2, smoothstep(0.0, 1.0, t));
    vec2 p = tipo_malla == 3 ? v_local.xz / 0.8 : v_local.xy / 0.8;
    float blanco = 0.0;
    float f;
    if (forma == 1) f = ef_sigilo(p, t, blanco);
    else if (forma == 2) f = ef_corte(p, t, blanco);
    else if (forma == 3) f = ef_chispa(p, blanco);
    else if (forma == 4) f = ef_onda(p, t, blanco);
    else if (forma == 5) f = ef_rayo(t, reloj, blanco);
    else if (forma == 6) f = ef_orbe(reloj, blanco);
    else if (forma == 7) {
        f = ef_fantasma(reloj, blanco);
        col = mix(c2, c1, pow(1.0 - ef_frente(), 1.5));
    } else if (forma == 8) f = ef_estela(p, t, blanco);
    else if (forma == 9) f = ef_estallido(p, t, blanco);
    else if (forma == 10) {
        f = ef_llama(p, t, reloj, blanco);
        col = mix(col, c2, clamp(p.y * 0.5 + 0.5, 0.0, 1.0) * 0.6);
    } else f = ef_plana(p, t, reloj, blanco);

    if (disuelve > 0.0 && forma != 10) {
        float umbral = t * disuelve * 0.85;
        float ruido = ef_fbm(p * 3.0 + v_local.y * 2.0 + vec2(0.0, -reloj * 0.8) + v_semilla * 7.0);
        f *= smoothstep(umbral - 0.12, umbral + 0.06, ruido);
    }
    if (temblor > 0.0)
        f *= 1.0 - temblor * 0.6 * (0.5 + 0.5 * sin(reloj * 41.0 + v_semilla * 13.0)) * (0.5 + 0.5 * sin(reloj * 23.0));
    float apagar = pow(max(1.0 - t, 0.0), max(desvanece, 0.01));
    float luz = max(f, 0.0) * fuerza * apagar * (1.0 - motor_cantidad_niebla(v_pos));
    if (luz < 0.003) discard;
#ifdef PASADA_SOMBRA
    color_salida = vec4(0.0);
#else
    vec3 suma = mix(col, vec3(1.0), clamp(blanco, 0.0, 1.0) * NUCLEO_MAX) * luz;
    float pico = max(suma.r, max(suma.g, suma.b));
    if (pico > 1e-4) suma *= LUZ_MAX * (1.0 - exp(-pico / LUZ_MAX)) / pico;
    color_salida = vec4(suma, TAPA_MAX * (1.0 - exp(-luz * TAPA_POR_LUZ)));
#endif
}
