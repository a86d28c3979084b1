/*
 * Reuses ctx.trum for each request, so a found key must be read before the next call.
 */
#include "toolkit/trum_status.h"

#include "keyed/trum_call.h"

namespace morvan {

int TrumStatus(Context& ctx, const std::string& operation, int channel, const std::string& key) {
  keyed::TrumRequest& r = ctx.trum;
  r.operation = operation;
  r.channel = channel;
  r.key = key;
  r.record = 1;
  keyed::TrumCall(r, ctx.engine);
  return r.status;
}

}  // namespace morvan
