/*
 * Turns a buffer of interleaved samples into a complete Ogg Vorbis file held in a string.
 * ogg_vorbis sets up the encoder, writes the header packets and then feeds the samples in blocks;
 * the encoder answers with packets, and the packets fill pages that anotar_pagina appends to the
 * result. All the state lives in one Codificador on the stack, so an early return frees just what
 * had been set up by then.
 */
#include "generador/medios/vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace gen::medios {

namespace {

// Holds libvorbis' state for one file and frees it whatever happens.
struct Codificador {
    vorbis_info vi{};
    vorbis_comment vc{};
    vorbis_dsp_state vd{};
    vorbis_block vb{};
    ogg_stream_state os{};
    bool dsp = false;
    bool flujo = false;

    Codificador() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    // The flags tell what was really initialised, since a return may come before the analysis or
    // stream state exists. The block goes before the dsp state it belongs to, and vi last because
    // the dsp state refers to it.
    ~Codificador() {
        if (flujo) ogg_stream_clear(&os);
        if (dsp) {
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
    Codificador(const Codificador&) = delete;
    Codificador& operator=(const Codificador&) = delete;
};

void anotar_pagina(std::string& salida, const ogg_page& pg) {
    // libogg owns the memory behind a page and may reuse it, so the bytes are copied before the
    // stream is touched again.
    salida.append(reinterpret_cast<const char*>(pg.header), static_cast<std::size_t>(pg.header_len));
    salida.append(reinterpret_cast<const char*>(pg.body), static_cast<std::size_t>(pg.body_len));
}

}  // namespace

std::optional<std::string> ogg_vorbis(const Pcm& p, float calidad) {
    if (p.canales < 1 || p.canales > 2 || p.frecuencia <= 0) return std::nullopt;
    Codificador c;
    if (vorbis_encode_init_vbr(&c.vi, p.canales, p.frecuencia, std::clamp(calidad, -0.1f, 1.0f)) != 0)
        return std::nullopt;
    vorbis_comment_add_tag(&c.vc, "ENCODER", "velmora generador");
    if (vorbis_analysis_init(&c.vd, &c.vi) != 0) return std::nullopt;
    vorbis_block_init(&c.vd, &c.vb);
    c.dsp = true;
    // A fixed serial number: the same input gives the same file.
    ogg_stream_init(&c.os, static_cast<int>(semilla_de(std::to_string(p.cuadros())) & 0x7fffffff));
    c.flujo = true;

    std::string salida;
    ogg_packet cabecera, comentarios, codigos;
    vorbis_analysis_headerout(&c.vd, &c.vc, &cabecera, &comentarios, &codigos);
    // A decoder needs these three packets first and in this order. The flush below closes their
    // page, so the audio starts on a fresh one.
    ogg_stream_packetin(&c.os, &cabecera);
    ogg_stream_packetin(&c.os, &comentarios);
    ogg_stream_packetin(&c.os, &codigos);
    ogg_page pg;
    while (ogg_stream_flush(&c.os, &pg) != 0) anotar_pagina(salida, pg);

    constexpr std::size_t BLOQUE = 4096;
    const std::size_t n = p.cuadros();
    std::size_t hecho = 0;
    bool fin = false;
    while (!fin) {
        // 10000 frames go in as 4096, 4096, 1808 and then 0, and the round of zero ends the input.
        std::size_t cuantos = std::min(BLOQUE, n - hecho);
        if (cuantos == 0) {
            vorbis_analysis_wrote(&c.vd, 0);  // end of stream
        } else {
            // The encoder wants one array per channel: in stereo, frame 5 comes from m[10] and
            // m[11].
            float** buf = vorbis_analysis_buffer(&c.vd, static_cast<int>(cuantos));
            for (std::size_t i = 0; i < cuantos; ++i)
                for (int ch = 0; ch < p.canales; ++ch)
                    buf[ch][i] = p.m[(hecho + i) * static_cast<std::size_t>(p.canales) + static_cast<std::size_t>(ch)];
            vorbis_analysis_wrote(&c.vd, static_cast<int>(cuantos));
            hecho += cuantos;
        }
        while (vorbis_analysis_blockout(&c.vd, &c.vb) == 1) {
            vorbis_analysis(&c.vb, nullptr);
            vorbis_bitrate_addblock(&c.vb);
            ogg_packet paquete;
            while (vorbis_bitrate_flushpacket(&c.vd, &paquete) != 0) {
                ogg_stream_packetin(&c.os, &paquete);
                while (ogg_stream_pageout(&c.os, &pg) != 0) {
                    anotar_pagina(salida, pg);
                    if (ogg_page_eos(&pg)) fin = true;
                }
            }
        }
        // The zero round has drained the encoder, so the loop ends even if no page carried the end
        // mark yet.
        if (cuantos == 0) fin = true;
    }
    while (ogg_stream_flush(&c.os, &pg) != 0) anotar_pagina(salida, pg);
    return salida;
}

}  // namespace gen::medios
