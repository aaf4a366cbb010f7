#pragma once

// The lock-on button and the aim control's lock-on touch. The button shows only while
// neither the swing button nor the zip button does (applied once per change) and takes
// its "off" picture while the lock-on holds a target. SetLockon sits on the aim
// control and is enabled only while aiming: a touch locks on (to the next target when
// there is none), a drag keeps the lock-on on a target while there are any, and
// lifting the finger ends it.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/sprite.hpp"

namespace gw {

class CanvasGroup;
class Image;
class LockOn;

class LockonButton : public Behaviour {
 public:
  Ref<CanvasGroup> balanceo;
  Ref<CanvasGroup> hook;
  Ref<CanvasGroup> lockon;
  Ref<Image> lockonImg;
  Sprite spriteON;
  Sprite spriteOFF;
  Ref<LockOn> vlockon;
  bool canLockon = false;
  bool activatedGraphics = false;

  void Start() override;
  void Update() override;
};

class SetLockon : public Behaviour,
                  public PointerDownHandler,
                  public DragHandler,
                  public PointerUpHandler {
 public:
  static inline SetLockon* instance = nullptr;
  Ref<LockOn> lockOn;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
};

}  // namespace gw
