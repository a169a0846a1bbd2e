#include "game/party/bag_sys.h"

#include "game/shop/ads_svc.h"

namespace game {

void BagSys::setCurSelectBagObjId(int objId) {
  m_curSelectBagObjId = objId;
  if (AdsSvc* ads = AdsSvc::Instance)
    if (AdWnd* store = ads->m_AdWnd.get(); store && store->object().activeInHierarchy())
      store->setCurSelectObjId(objId);
}

}  // namespace game
