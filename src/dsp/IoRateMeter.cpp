/*
 * Measures input samples per output sample by cutting the stream into intervals that begin at one
 * output call and end at a later one. OnIn and OnOut fill the pending pair, _Commit adds it to the
 * running sums and the ring, _Trim drops old intervals, and GetRate divides the sums.
 */
#include "dsp/IoRateMeter.h"

namespace dsp {

void IoRateMeter::Init(unsigned long sampleRate, unsigned long window, unsigned long minimumInterval) {
  m_sampleRate = sampleRate;
  m_window = window;
  m_minimumInterval = minimumInterval == 0 ? 1 : minimumInterval;
  Clear();
  // Ten slots more than the trimming ever keeps.
  m_capacity = window != 0 ? window / m_minimumInterval + 10 : 0;
  m_items.assign(m_capacity, Item{});
}

void IoRateMeter::Clear() {
  m_head = m_count = 0;
  m_inputSum = m_outputSum = 0;
  m_pendingInput = m_pendingOutput = 0;
}

bool IoRateMeter::OnIn(unsigned int samples) {
  if (samples != 0 && m_pendingOutput != 0) m_pendingInput += samples;
  return false;
}

bool IoRateMeter::OnOut(unsigned int samples) {
  if (samples == 0) return false;
  if (m_pendingOutput == 0) {
    m_pendingOutput = samples;
    return false;
  }
  // An interval needs both some input and enough output. With a minimum of 100 and calls of 60
  // samples, the third call finds 120 pending and commits if input has arrived.
  if (m_pendingInput == 0 || m_pendingOutput < m_minimumInterval) {
    m_pendingOutput += samples;
    return false;
  }
  _Commit();
  // The call that ends an interval opens the next one, so its samples stay out of the committed
  // pair, whose input all arrived before them.
  m_pendingOutput = samples;
  m_pendingInput = 0;
  if (m_capacity != 0) _Trim();
  return true;
}

void IoRateMeter::_Commit() {
  if (m_capacity != 0) {
    if (m_count == m_capacity) {  // only after a wrapped 32-bit count; never overwrite silently
      m_inputSum -= m_items[m_head].input;
      m_outputSum -= m_items[m_head].output;
      m_head = (m_head + 1) % m_capacity;
      --m_count;
    }
    m_items[(m_head + m_count) % m_capacity] = Item{m_pendingInput, m_pendingOutput};
    ++m_count;
  }
  m_inputSum += m_pendingInput;
  m_outputSum += m_pendingOutput;
}

void IoRateMeter::_Trim() {
  // Keep the newest intervals whose outputs add up to the least total of at least the window.
  while (m_count != 0 && m_outputSum > m_window && m_outputSum - m_items[m_head].output >= m_window) {
    const Item& oldest = m_items[m_head];
    m_inputSum -= oldest.input;
    m_outputSum -= oldest.output;
    m_head = (m_head + 1) % m_capacity;
    --m_count;
    if (m_outputSum == m_window) break;
  }
}

double IoRateMeter::GetRate() const {
  if (m_outputSum == 0) return 1.0;
  return static_cast<double>(m_inputSum) / static_cast<double>(m_outputSum);
}

}  // namespace dsp
