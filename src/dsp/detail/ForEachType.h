// Lists for the explicit instantiations of the typed forms: every sample type, every pair.
#pragma once

#define DSP_FOR_EACH_SAMPLE_TYPE(M) \
  M(double) \
  M(float) \
  M(int) \
  M(Sample24) \
  M(short) \
  M(unsigned char)

#define DSP_FOR_EACH_SOURCE_OF(M, D) \
  M(D, double) \
  M(D, float) \
  M(D, int) \
  M(D, Sample24) \
  M(D, short) \
  M(D, unsigned char)

#define DSP_FOR_EACH_SAMPLE_PAIR(M) \
  DSP_FOR_EACH_SOURCE_OF(M, double) \
  DSP_FOR_EACH_SOURCE_OF(M, float) \
  DSP_FOR_EACH_SOURCE_OF(M, int) \
  DSP_FOR_EACH_SOURCE_OF(M, Sample24) \
  DSP_FOR_EACH_SOURCE_OF(M, short) \
  DSP_FOR_EACH_SOURCE_OF(M, unsigned char)
