#include "rtp/SyncTargetSet.h"

#include <algorithm>

namespace Network {

void SyncTargetSet::Add(ISyncTarget* target) {
  std::lock_guard lock(m_lock);
  const auto at = std::lower_bound(m_targets->begin(), m_targets->end(), target);
  if (at != m_targets->end() && *at == target) return;
  auto next = std::make_shared<List>(*m_targets);
  next->insert(next->begin() + (at - m_targets->begin()), target);
  m_targets = std::move(next);
}

bool SyncTargetSet::Remove(ISyncTarget* target) {
  std::lock_guard lock(m_lock);
  const auto at = std::lower_bound(m_targets->begin(), m_targets->end(), target);
  if (at == m_targets->end() || *at != target) return false;
  auto next = std::make_shared<List>(*m_targets);
  next->erase(next->begin() + (at - m_targets->begin()));
  m_targets = std::move(next);
  return true;
}

void SyncTargetSet::Clear() {
  std::lock_guard lock(m_lock);
  m_targets = std::make_shared<const List>();
}

std::shared_ptr<const SyncTargetSet::List> SyncTargetSet::Snapshot() const {
  std::lock_guard lock(m_lock);
  return m_targets;
}

void SyncTargetSet::Call(ISyncSource* source, long position, int unitsPerSecond) const {
  const auto targets = Snapshot();
  for (ISyncTarget* target : *targets) target->OnSync(source, position, unitsPerSecond);
}

}  // namespace Network
