// Where the session machine meets the initial load and the notification fetch. The load steps
// come with the read operations they call, the fetch with its request; until then a begun load
// waits in LoadingInitialData and no notification is fetched.
#include "rest/RestClientInternal.h"

namespace RestApi {

void RestClient::InternalData::InternalLoadNext(RestClientRequestType) {}

void RestClient::InternalData::InternalOnLoadStepError(RestClientRequestType) {}

void RestClient::InternalData::CheckGetNotificationsManually() {}

void RestClient::InternalData::OnPendingNotifications() {}

void RestClient::InternalData::OnPollingNotificationsEnabledChanged() {}

void RestClient::InternalData::OnSync(Network::ISyncSource*, long, int) {}

}  // namespace RestApi
