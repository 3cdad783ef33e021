/* The simulated sound card: an ALSA PCM that keeps real time where this machine has no card.
 * ALSA's own null and file plugins move samples as fast as they are asked, so a console on them
 * would spin; this one lets as many frames through as the clock says, one period at a time:
 * playback frames are appended to a raw file (S16_LE), capture frames come from a raw file
 * (looped, silence without one). Loaded by an ALSA configuration of our own:
 *
 *   pcm_type.simcard { lib "/path/libasound_module_pcm_simcard.so" }
 *   pcm.card { type simcard  rate 48000  channels 1  infile "tone.raw"  outfile "played.raw" }
 *
 * with a "plug" in front for the formats and rates the devices ask for. A playback that falls
 * behind stalls the clock (nothing is invented), a capture that is not read loses the time. */
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

typedef struct {
  snd_pcm_ioplug_t io;
  int timer;
  char* infile;
  char* outfile;
  FILE* in;
  FILE* out;
  unsigned rate;
  unsigned channels;
  int running;
  struct timespec started;
  uint64_t accounted; /* frames of clock time handed out or dropped since the start */
  uint64_t position;  /* frames moved since prepare */
  uint64_t written;   /* playback frames the application handed over since prepare */
  /* Capture: the application pointer up to which the ring already holds file frames. ALSA asks
   * for the frames from the application pointer on each time a plugin in front maps the ring,
   * also again for frames not read since; reading the file anew there would skip its frames and
   * raise a tone's pitch by the share of frames left unread at each look. */
  snd_pcm_uframes_t filled;
} simcard_t;

static uint64_t elapsed_frames(const simcard_t* card) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t ns =
      (int64_t)(now.tv_sec - card->started.tv_sec) * 1000000000LL + (now.tv_nsec - card->started.tv_nsec);
  return ns <= 0 ? 0 : (uint64_t)ns * card->rate / 1000000000ULL;
}

static int arm(simcard_t* card, int on) {
  struct itimerspec spec;
  memset(&spec, 0, sizeof spec);
  if (on && card->io.period_size != 0 && card->rate != 0) {
    const uint64_t ns = (uint64_t)card->io.period_size * 1000000000ULL / card->rate;
    spec.it_interval.tv_sec = (time_t)(ns / 1000000000ULL);
    spec.it_interval.tv_nsec = (long)(ns % 1000000000ULL);
    spec.it_value = spec.it_interval;
  }
  return timerfd_settime(card->timer, 0, &spec, NULL) < 0 ? -errno : 0;
}

static int simcard_start(snd_pcm_ioplug_t* io) {
  simcard_t* card = io->private_data;
  clock_gettime(CLOCK_MONOTONIC, &card->started);
  card->accounted = 0;
  card->running = 1;
  return 0;
}

static int simcard_stop(snd_pcm_ioplug_t* io) {
  simcard_t* card = io->private_data;
  card->running = 0;
  return 0;
}

static snd_pcm_sframes_t simcard_pointer(snd_pcm_ioplug_t* io) {
  simcard_t* card = io->private_data;
  if (card->running) {
    const uint64_t due = elapsed_frames(card);
    uint64_t step = due > card->accounted ? due - card->accounted : 0;
    uint64_t limit = io->buffer_size > 0 ? io->buffer_size - 1 : 0;
    if (io->stream == SND_PCM_STREAM_PLAYBACK) {
      const uint64_t queued = card->written - card->position;
      if (queued < limit) limit = queued;
    }
    /* What cannot move now is dropped from the clock, so no burst follows a stall. */
    card->accounted = due;
    if (step > limit) step = limit;
    card->position += step;
  }
  return io->buffer_size == 0 ? 0 : (snd_pcm_sframes_t)(card->position % io->buffer_size);
}

static void* frame_at(const snd_pcm_channel_area_t* area, snd_pcm_uframes_t offset) {
  return (char*)area->addr + (area->first + area->step * offset) / 8;
}

static snd_pcm_sframes_t simcard_transfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas,
                                          snd_pcm_uframes_t offset, snd_pcm_uframes_t size) {
  simcard_t* card = io->private_data;
  const size_t bytes = (size_t)size * card->channels * 2;
  /* Interleaved access only: every channel's area shares one buffer. */
  char* data = frame_at(&areas[0], offset);
  if (io->stream == SND_PCM_STREAM_PLAYBACK) {
    card->written += size;
    if (card->out == NULL && card->outfile != NULL) card->out = fopen(card->outfile, "ab");
    if (card->out != NULL) {
      fwrite(data, 1, bytes, card->out);
      fflush(card->out);
    }
    return (snd_pcm_sframes_t)size;
  }
  /* The region starts at the application pointer; its frames below `filled` are in the ring. A
   * region elsewhere, or `filled` behind the pointer, is read whole. */
  const snd_pcm_uframes_t start = io->appl_ptr;
  const snd_pcm_uframes_t ahead = card->filled - start;
  snd_pcm_uframes_t held = 0;
  if (io->buffer_size != 0 && offset == start % io->buffer_size && ahead <= io->buffer_size)
    held = ahead < size ? ahead : size;
  if (held < size) card->filled = start + size;
  data += (size_t)held * card->channels * 2;
  const size_t wanted = (size_t)(size - held) * card->channels * 2;
  size_t done = 0;
  if (card->in == NULL && card->infile != NULL) card->in = fopen(card->infile, "rb");
  while (card->in != NULL && done < wanted) {
    const size_t got = fread(data + done, 1, wanted - done, card->in);
    done += got;
    if (got == 0) {
      if (ftell(card->in) <= 0) break; /* an empty file gives silence */
      rewind(card->in);
    }
  }
  memset(data + done, 0, wanted - done);
  return (snd_pcm_sframes_t)size;
}

static int simcard_prepare(snd_pcm_ioplug_t* io) {
  simcard_t* card = io->private_data;
  card->running = 0;
  card->position = 0;
  card->written = 0;
  card->accounted = 0;
  card->filled = io->appl_ptr;
  /* The tick runs from here on, so that a poll before the start wakes up too. */
  return arm(card, 1);
}

static int simcard_poll_revents(snd_pcm_ioplug_t* io, struct pollfd* pfds, unsigned int nfds, unsigned short* revents) {
  simcard_t* card = io->private_data;
  uint64_t ticks = 0;
  if (nfds >= 1 && (pfds[0].revents & POLLIN) != 0) {
    if (read(card->timer, &ticks, sizeof ticks) < 0) ticks = 0;
  }
  /* Each tick may have made room or data; the application asks how much. */
  *revents = nfds >= 1 && (pfds[0].revents & POLLIN) != 0
                 ? (unsigned short)(io->stream == SND_PCM_STREAM_PLAYBACK ? POLLOUT : POLLIN)
                 : 0;
  return 0;
}

static int simcard_close(snd_pcm_ioplug_t* io) {
  simcard_t* card = io->private_data;
  if (card->in != NULL) fclose(card->in);
  if (card->out != NULL) fclose(card->out);
  close(card->timer);
  free(card->infile);
  free(card->outfile);
  free(card);
  return 0;
}

static const snd_pcm_ioplug_callback_t simcard_callbacks = {
    .start = simcard_start,
    .stop = simcard_stop,
    .pointer = simcard_pointer,
    .transfer = simcard_transfer,
    .close = simcard_close,
    .prepare = simcard_prepare,
    .poll_revents = simcard_poll_revents,
};

static int constrain(simcard_t* card) {
  static const unsigned int access[] = {SND_PCM_ACCESS_RW_INTERLEAVED, SND_PCM_ACCESS_MMAP_INTERLEAVED};
  static const unsigned int format[] = {SND_PCM_FORMAT_S16_LE};
  const unsigned frame = card->channels * 2;
  int err = snd_pcm_ioplug_set_param_list(&card->io, SND_PCM_IOPLUG_HW_ACCESS, 2, access);
  if (err >= 0) err = snd_pcm_ioplug_set_param_list(&card->io, SND_PCM_IOPLUG_HW_FORMAT, 1, format);
  if (err >= 0)
    err = snd_pcm_ioplug_set_param_minmax(&card->io, SND_PCM_IOPLUG_HW_CHANNELS, card->channels, card->channels);
  if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&card->io, SND_PCM_IOPLUG_HW_RATE, card->rate, card->rate);
  if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&card->io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 16 * frame, 1 << 20);
  if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&card->io, SND_PCM_IOPLUG_HW_BUFFER_BYTES, 32 * frame, 4 << 20);
  if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&card->io, SND_PCM_IOPLUG_HW_PERIODS, 2, 1024);
  return err;
}

SND_PCM_PLUGIN_DEFINE_FUNC(simcard) {
  snd_config_iterator_t it;
  snd_config_iterator_t next;
  const char* infile = NULL;
  const char* outfile = NULL;
  long rate = 48000;
  long channels = 1;
  (void)root;
  snd_config_for_each(it, next, conf) {
    snd_config_t* entry = snd_config_iterator_entry(it);
    const char* id = NULL;
    if (snd_config_get_id(entry, &id) < 0) continue;
    if (strcmp(id, "comment") == 0 || strcmp(id, "type") == 0 || strcmp(id, "hint") == 0) continue;
    if (strcmp(id, "infile") == 0 && snd_config_get_string(entry, &infile) >= 0) continue;
    if (strcmp(id, "outfile") == 0 && snd_config_get_string(entry, &outfile) >= 0) continue;
    if (strcmp(id, "rate") == 0 && snd_config_get_integer(entry, &rate) >= 0) continue;
    if (strcmp(id, "channels") == 0 && snd_config_get_integer(entry, &channels) >= 0) continue;
    SNDERR("simcard: unknown or malformed field %s", id);
    return -EINVAL;
  }
  if (rate < 8000 || rate > 192000 || channels < 1 || channels > 8) {
    SNDERR("simcard: rate or channels out of range");
    return -EINVAL;
  }
  simcard_t* card = calloc(1, sizeof *card);
  if (card == NULL) return -ENOMEM;
  card->rate = (unsigned)rate;
  card->channels = (unsigned)channels;
  card->infile = infile != NULL ? strdup(infile) : NULL;
  card->outfile = outfile != NULL ? strdup(outfile) : NULL;
  card->timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (card->timer < 0) {
    const int err = -errno;
    free(card->infile);
    free(card->outfile);
    free(card);
    return err;
  }
  card->io.version = SND_PCM_IOPLUG_VERSION;
  card->io.name = "Simulated sound card";
  card->io.callback = &simcard_callbacks;
  card->io.private_data = card;
  card->io.poll_fd = card->timer;
  card->io.poll_events = POLLIN;
  card->io.mmap_rw = 0;
  int err = snd_pcm_ioplug_create(&card->io, name, stream, mode);
  if (err < 0) {
    close(card->timer);
    free(card->infile);
    free(card->outfile);
    free(card);
    return err;
  }
  err = constrain(card);
  if (err < 0) {
    snd_pcm_ioplug_delete(&card->io);
    return err;
  }
  *pcmp = card->io.pcm;
  return 0;
}

SND_PCM_PLUGIN_SYMBOL(simcard);
