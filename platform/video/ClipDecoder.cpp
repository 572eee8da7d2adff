/*
 * Decodes an AVI clip frame by frame through FFmpeg, with its sound resampled to a format the
 * caller chooses. open() checks the streams and decodes the first frame; each step() then reads
 * packets until a new picture is ready, collecting sound on the way for takeSound(). Pictures are
 * converted to RGB only when image() asks. rewind() and toLast() seek and decode onward, and read
 * the clip again if that fails. All of them share one State, whose decoding part must be reset
 * after every seek.
 */
#include "platform/video/ClipDecoder.h"

#include "platform/base/RuntimeError.h"

#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kFileNotFound = 53;
constexpr int kInvalidFormat = 321;

// Frame durations outside this range come from broken headers; they would spin or stall a player.
constexpr double kMinFrameMs = 5;
constexpr double kMaxFrameMs = 5000;
// Sound not taken by the caller is kept up to this many seconds, then the oldest goes.
constexpr int kMaxBufferedSoundSeconds = 10;

[[noreturn]] void invalidFormat() { throw RuntimeError(kInvalidFormat, QStringLiteral("Invalid file format")); }

bool sideInRange(int side) { return side > 0 && side <= ClipDecoder::kMaxFrameSide; }

} // namespace

// Owns every FFmpeg object of one clip. The public methods mostly check that a clip is open and
// then work on this.
struct ClipDecoder::State
{
    AVFormatContext *format = nullptr;
    AVCodecContext *video = nullptr;
    AVCodecContext *audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    AVPacket *packet = nullptr;
    AVFrame *current = nullptr;    // the frame shown
    AVFrame *incoming = nullptr;   // where the decoder writes, so the end never loses `current`
    AVFrame *soundFrame = nullptr;
    SwsContext *scaler = nullptr;
    SwrContext *resampler = nullptr;
    // The layout, sample format and rate the resampler was built for; a format of -1 matches no
    // frame and so forces a rebuild.
    AVChannelLayout resamplerInput{};
    int resamplerInputFormat = -1;
    int resamplerInputRate = 0;

    QString path;
    QSize size;
    int frameCount = 1;
    double frameMs = 100;
    int64_t startPts = 0;
    double timeBaseMs = 0;
    int index = -1;
    bool draining = false;
    bool atEnd = false;
    // Tells the first frame after a seek from later ones, and tells toLast() whether the seek gave
    // any frame at all.
    int decodedSinceSeek = 0;

    SoundFormat soundFormat;
    QByteArray sound;

    mutable QImage image;
    mutable bool imageValid = false;

    ~State() { release(); }

    // May run more than once and on a half-opened clip: the FFmpeg calls that take a pointer's
    // address accept null and set it to null afterwards. sws_freeContext() does not, so the scaler
    // is cleared by hand.
    void release()
    {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
        av_packet_free(&packet);
        av_frame_free(&current);
        av_frame_free(&incoming);
        av_frame_free(&soundFrame);
        sws_freeContext(scaler);
        scaler = nullptr;
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerInput);
        resamplerInputFormat = -1;
        videoStream = audioStream = -1;
        index = -1;
        sound.clear();
        image = QImage();
        imageValid = false;
    }

    // Turns a timestamp into a frame number. With a start of 2, a time base of 40 ms and frames of
    // 40 ms, timestamp 14 gives (14 - 2) * 40 / 40 = 12. A frame without a timestamp counts as the
    // one after the current frame.
    int frameIndexOf(const AVFrame *frame) const
    {
        const int64_t ts = frame->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE || timeBaseMs <= 0)
            return index + 1;
        const double i = std::round(double(ts - startPts) * timeBaseMs / frameMs);
        return int(std::clamp(i, 0.0, double(std::numeric_limits<int>::max())));
    }

    // The codecs and the resampler still hold data from before the seek, which would otherwise
    // come out as if it belonged to the new position. The index is left alone; rewind() resets it
    // itself.
    void resetDecoding()
    {
        avcodec_flush_buffers(video);
        if (audio)
            avcodec_flush_buffers(audio);
        if (resampler)
            swr_close(resampler);
        av_channel_layout_uninit(&resamplerInput);
        resamplerInputFormat = -1;
        draining = false;
        atEnd = false;
        decodedSinceSeek = 0;
        sound.clear();
    }

    bool seekTo(int64_t pts)
    {
        // The flag picks a key frame at or before the wanted time, since decoding can start only
        // there. A failed seek leaves the decoding state as it was.
        if (av_seek_frame(format, videoStream, pts, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        resetDecoding();
        return true;
    }

    // Moves to the next picture. At the end it returns false and leaves the last picture and its
    // index in place.
    bool step()
    {
        if (atEnd)
            return false;
        for (;;) {
            // The decoder is asked for a finished frame before it is fed, because one packet may
            // yield no frame or several.
            const int received = avcodec_receive_frame(video, incoming);
            if (received == 0) {
                // A frame whose size the header did not promise is dropped, not scaled: a
                // broken stream must not make us allocate what the header would have refused.
                if (!sideInRange(incoming->width) || !sideInRange(incoming->height)) {
                    av_frame_unref(incoming);
                    continue;
                }
                const int next = frameIndexOf(incoming);
                av_frame_unref(current);
                av_frame_move_ref(current, incoming);
                // After a seek the first frame takes the number its timestamp gives. Later frames
                // always move on by at least one: if the current index is 7 and the timestamp also
                // gives 7, the frame becomes 8.
                index = std::max(next, decodedSinceSeek == 0 ? 0 : index + 1);
                ++decodedSinceSeek;
                imageValid = false;
                return true;
            }
            // EAGAIN means the decoder wants another packet. Anything else, or EAGAIN when no
            // packets are left, ends the clip.
            if (received != AVERROR(EAGAIN) || draining) {
                atEnd = true;
                return false;
            }
            if (av_read_frame(format, packet) < 0) {
                // An empty packet tells the decoder that the input is over, and it then hands out
                // the frames it still holds back.
                avcodec_send_packet(video, nullptr);
                draining = true;
                continue;
            }
            // A packet the decoder refuses is skipped, as players skip a damaged frame.
            if (packet->stream_index == videoStream)
                avcodec_send_packet(video, packet);
            else if (packet->stream_index == audioStream && soundFormat.isValid())
                decodeSound();
            // Each packet read holds a reference that must be dropped, also when its stream is not
            // used.
            av_packet_unref(packet);
        }
    }

    // Makes the resampler fit this sound frame, keeping the present one while format, rate and
    // layout are unchanged. Returns false, with no resampler, if none can be set up.
    bool configureResampler(const AVFrame *frame)
    {
        if (resampler && resamplerInputFormat == frame->format && resamplerInputRate == frame->sample_rate
            && av_channel_layout_compare(&resamplerInput, &frame->ch_layout) == 0)
            return true;
        av_channel_layout_uninit(&resamplerInput);
        // A layout without a known order, or an invalid one, is replaced by the default for its
        // channel count, with at least one channel.
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&frame->ch_layout) == 0)
            av_channel_layout_default(&resamplerInput, std::max(1, frame->ch_layout.nb_channels));
        else
            av_channel_layout_copy(&resamplerInput, &frame->ch_layout);
        AVChannelLayout output{};
        av_channel_layout_default(&output, soundFormat.channels);
        swr_free(&resampler);
        const AVSampleFormat outputFormat = soundFormat.floatSamples ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S16;
        const bool ready = swr_alloc_set_opts2(&resampler, &output, outputFormat, soundFormat.sampleRate, &resamplerInput,
                                               AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr)
                               == 0
                           && swr_init(resampler) == 0;
        av_channel_layout_uninit(&output);
        if (!ready) {
            swr_free(&resampler);
            return false;
        }
        resamplerInputFormat = frame->format;
        resamplerInputRate = frame->sample_rate;
        return true;
    }

    // Decodes the packet step() has just read and appends the result to the sound buffer. step()
    // calls it only with a valid sound format and still owns the packet.
    void decodeSound()
    {
        if (avcodec_send_packet(audio, packet) < 0)
            return;
        const int bytesPerFrame = soundFormat.channels * (soundFormat.floatSamples ? 4 : 2);
        // For 44100 Hz, two channels and 16-bit samples, a frame has 4 bytes and the limit is 10 *
        // 44100 * 4 = 1764000 bytes.
        const qsizetype limit = qsizetype(kMaxBufferedSoundSeconds) * soundFormat.sampleRate * bytesPerFrame;
        while (avcodec_receive_frame(audio, soundFrame) == 0) {
            if (soundFrame->sample_rate > 0 && configureResampler(soundFrame)) {
                // An upper bound that includes samples the resampler still holds, so the buffer is
                // grown to it first and cut to the real amount after the conversion.
                const int room = swr_get_out_samples(resampler, soundFrame->nb_samples);
                if (room > 0) {
                    const qsizetype start = sound.size();
                    sound.resize(start + qsizetype(room) * bytesPerFrame);
                    auto *out = reinterpret_cast<uint8_t *>(sound.data() + start);
                    const int made = swr_convert(resampler, &out, room,
                                                 const_cast<const uint8_t **>(soundFrame->extended_data),
                                                 soundFrame->nb_samples);
                    // A failed conversion returns a negative number and is counted as nothing
                    // made.
                    sound.resize(start + qsizetype(std::max(made, 0)) * bytesPerFrame);
                }
            }
            av_frame_unref(soundFrame);
        }
        // Buffer and limit are both whole numbers of sample frames, so the cut never splits one or
        // swaps the channels.
        if (sound.size() > limit)
            sound.remove(0, sound.size() - limit);
    }

    // Picks the streams, opens their decoders and works out the timing. Picture trouble throws;
    // sound trouble only leaves the clip silent. The format must be open already, and open()
    // cleans up after a throw.
    void openStreams()
    {
        const AVCodec *videoCodec = nullptr;
        videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
        if (videoStream < 0 || !videoCodec)
            invalidFormat();
        const AVStream *stream = format->streams[videoStream];
        const AVCodecParameters *par = stream->codecpar;
        if (!sideInRange(par->width) || !sideInRange(par->height))
            invalidFormat();
        size = QSize(par->width, par->height);

        video = avcodec_alloc_context3(videoCodec);
        if (!video || avcodec_parameters_to_context(video, par) < 0)
            invalidFormat();
        video->thread_count = 1;
        if (avcodec_open2(video, videoCodec, nullptr) < 0)
            invalidFormat();

        timeBaseMs = av_q2d(stream->time_base) * 1000;
        AVRational rate = stream->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0)
            rate = stream->r_frame_rate;
        // 25 frames a second give 1000 / 25 = 40 ms. Without a usable rate, one time base unit
        // counts as a frame.
        frameMs = rate.num > 0 && rate.den > 0 ? 1000 / av_q2d(rate) : timeBaseMs;
        // Written as a negation so that NaN, which fails every comparison, is caught too. NaN and
        // infinity become 100 ms, while 1 ms is raised to 5.
        if (!(frameMs >= kMinFrameMs && frameMs <= kMaxFrameMs))
            frameMs = std::clamp(std::isfinite(frameMs) ? frameMs : 100.0, kMinFrameMs, kMaxFrameMs);
        startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;

        double frames = double(stream->nb_frames);
        // Without a frame count in the header, the duration gives an estimate: 2000 units of 1 ms
        // at 40 ms a frame make 50 frames.
        if (frames <= 0 && stream->duration != AV_NOPTS_VALUE && timeBaseMs > 0)
            frames = std::round(double(stream->duration) * timeBaseMs / frameMs);
        frameCount = int(std::clamp(frames, 1.0, double(std::numeric_limits<int>::max())));

        // A clip whose sound cannot be decoded still plays its pictures.
        const AVCodec *audioCodec = nullptr;
        audioStream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoStream, &audioCodec, 0);
        if (audioStream >= 0 && audioCodec) {
            audio = avcodec_alloc_context3(audioCodec);
            if (!audio || avcodec_parameters_to_context(audio, format->streams[audioStream]->codecpar) < 0
                || avcodec_open2(audio, audioCodec, nullptr) < 0 || audio->sample_rate <= 0)
                avcodec_free_context(&audio);
        }
        // With no sound stream number, step() passes over sound packets instead of handing them to
        // a missing decoder.
        if (!audio)
            audioStream = -1;
    }
};

ClipDecoder::ClipDecoder() : d(std::make_unique<State>())
{
    // A damaged clip is reported through its error; FFmpeg's own account would only clutter
    // the terminal the program was started from.
    av_log_set_level(AV_LOG_QUIET);
}

// Defined here because unique_ptr can destroy State only where the type is complete.
ClipDecoder::~ClipDecoder() = default;

// The clip open before is closed first, so a failure leaves the decoder closed. On success the
// first picture is already decoded. The sound format is cleared, so setSoundFormat() has to come
// after this call.
void ClipDecoder::open(const QString &localPath)
{
    close();
    const QFileInfo file(localPath);
    if (!file.isFile() || !file.isReadable())
        throw RuntimeError(kFileNotFound, QStringLiteral("File not found"));
    d->path = localPath;
    try {
        // The AVI reader alone, and only the file protocol: a name never picks another format
        // or protocol, whatever it holds.
        AVDictionary *options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const QByteArray url = "file:" + QFile::encodeName(file.absoluteFilePath());
        const int opened = avformat_open_input(&d->format, url.constData(), av_find_input_format("avi"), &options);
        av_dict_free(&options);
        if (opened < 0 || avformat_find_stream_info(d->format, nullptr) < 0)
            invalidFormat();
        d->packet = av_packet_alloc();
        d->current = av_frame_alloc();
        d->incoming = av_frame_alloc();
        d->soundFrame = av_frame_alloc();
        if (!d->packet || !d->current || !d->incoming || !d->soundFrame)
            throw std::bad_alloc();
        d->openStreams();
        d->resetDecoding();
        // A clip that yields no picture at all counts as invalid, so an open clip has a frame to
        // show.
        if (!d->step())
            invalidFormat();
    } catch (...) {
        close();
        throw;
    }
}

void ClipDecoder::close()
{
    d->release();
    d->soundFormat = {};
}

bool ClipDecoder::isOpen() const { return d->video != nullptr; }
QSize ClipDecoder::frameSize() const { return isOpen() ? d->size : QSize(); }
int ClipDecoder::frameCount() const { return isOpen() ? d->frameCount : 0; }
double ClipDecoder::frameDurationMs() const { return d->frameMs; }
bool ClipDecoder::hasSound() const { return d->audio != nullptr; }
int ClipDecoder::frameIndex() const { return d->index; }
bool ClipDecoder::atEnd() const { return d->atEnd; }

// Suggests the clip's own rate with 16-bit samples and at most two channels: six channels are
// reported as 2.
ClipDecoder::SoundFormat ClipDecoder::clipSoundFormat() const
{
    if (!d->audio)
        return {};
    return {d->audio->sample_rate, std::clamp(d->audio->ch_layout.nb_channels, 1, 2), false};
}

// Sound already buffered is in the old format and must not mix with the new, so it is dropped. The
// resampler is rebuilt at the next sound frame.
void ClipDecoder::setSoundFormat(const SoundFormat &format)
{
    d->soundFormat = format;
    swr_free(&d->resampler);
    av_channel_layout_uninit(&d->resamplerInput);
    d->resamplerInputFormat = -1;
    d->sound.clear();
}

QByteArray ClipDecoder::takeSound() { return std::exchange(d->sound, {}); }

bool ClipDecoder::step() { return isOpen() && d->step(); }

bool ClipDecoder::rewind()
{
    if (!isOpen())
        return false;
    if (!d->seekTo(d->startPts)) {
        // A clip that cannot seek is read again from its start.
        const QString path = d->path;
        // open() clears the sound format through close(), so it is saved here and set again
        // afterwards.
        const SoundFormat sound = d->soundFormat;
        open(path);
        setSoundFormat(sound);
        return true;
    }
    // With -1, a first frame that has no timestamp becomes frame 0.
    d->index = -1;
    return d->step();
}

// Makes the last picture the current one by decoding up to the end, after a seek near it where
// that works.
void ClipDecoder::toLast()
{
    if (!isOpen())
        return;
    // 100 frames of 40 ms on a 1 ms time base give start + 99 * 40 = start + 3960. The lower bound
    // avoids a division by zero.
    const int64_t last = d->startPts + int64_t(std::llround((d->frameCount - 1) * d->frameMs / std::max(d->timeBaseMs, 1e-9)));
    if (d->frameCount > 1 && d->seekTo(last)) {
        while (d->step()) {
        }
        if (d->decodedSinceSeek > 0)
            return;
    }
    // No frame after the seek (an index that lies, a cut file): read the whole clip instead.
    rewind();
    while (d->step()) {
    }
}

// Converts the current frame on the first call and keeps the result until step() marks it stale.
// The reference is to the decoder's own image, which a later conversion overwrites; a QImage
// copied from it keeps its pixels.
const QImage &ClipDecoder::image() const
{
    static const QImage none;
    if (!isOpen() || d->index < 0)
        return none;
    if (d->imageValid)
        return d->image;
    const AVFrame *frame = d->current;
    // The scaler is reused while its settings stay the same. A frame whose size differs from the
    // header's is scaled to the header's size, so the image size is constant for a clip.
    d->scaler = sws_getCachedContext(d->scaler, frame->width, frame->height, AVPixelFormat(frame->format),
                                     d->size.width(), d->size.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr,
                                     nullptr, nullptr);
    if (!d->scaler)
        return d->image;
    if (d->image.size() != d->size)
        d->image = QImage(d->size, QImage::Format_RGB32);
    // QImage is null when its memory cannot be allocated.
    if (d->image.isNull())
        return d->image;
    // RGB32 keeps all colours in one plane, so only the first entries are used.
    uint8_t *target[4] = {d->image.bits(), nullptr, nullptr, nullptr};
    int targetStride[4] = {int(d->image.bytesPerLine()), 0, 0, 0};
    sws_scale(d->scaler, frame->data, frame->linesize, 0, frame->height, target, targetStride);
    d->imageValid = true;
    return d->image;
}
