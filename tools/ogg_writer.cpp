// The Ogg Vorbis writer: libvorbisenc's analysis loop, pages appended to one byte vector.
#include "tools/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/generation_failure.h"

namespace {
// Samples handed to the encoder per call.
constexpr int32_t OggChunkSamples = 4096;

// An Ogg page comes as two separate spans, header then body; both are copied in turn so the vector
// holds the page as it stands in a file.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every finished packet into the stream and every full page into the output.
void drainEncoder(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<uint8_t>& out) {
  // Each call that returns 1 hands over one block the analysis has ready; the bitrate stage may
  // hold packets back, so packets are pulled in an inner loop until none remain.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&stream, &page)) appendPage(out, page);
    }
  }
}
}  // namespace

// The encoder is opened with one channel, so the samples go to channel 0 only.
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int32_t sampleRate) {
  vorbis_info info;
  vorbis_info_init(&info);
  // A rate or quality the VBR setup rejects ends the generation before the other encoder states
  // are set up.
  if (vorbis_encode_init_vbr(&info, 1, sampleRate, OggQuality) != 0) failGeneration("encodeOgg", "no encoder");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, OggStreamSerial);

  std::vector<uint8_t> out;
  ogg_packet identification, commentPacket, codebooks;
  // The three header packets must enter the stream before any audio packet.
  vorbis_analysis_headerout(&dsp, &comment, &identification, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebooks);
  // The headers stand on pages of their own, as decoders expect.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

  // For 10,000 samples the chunks are 4096, 4096 and 1808; the encoder is drained after each one,
  // so pages are appended as they fill.
  for (size_t start = 0; start < samples.size(); start += OggChunkSamples) {
    const size_t count = std::min<size_t>(OggChunkSamples, samples.size() - start);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    std::copy(samples.begin() + start, samples.begin() + start + count, buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drainEncoder(dsp, block, stream, out);
  }
  // Writing zero samples marks the end of the stream, so the drain yields the last blocks and the
  // flush below puts out the partly filled last page.
  vorbis_analysis_wrote(&dsp, 0);
  drainEncoder(dsp, block, stream, out);
  while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

  // The states are cleared in the reverse order of their setup.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}
