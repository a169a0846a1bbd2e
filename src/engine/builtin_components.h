// The engine's own components as layout elements (<Canvas>, <Image>, <Text>, <Button>, ...).
#pragma once

namespace engine {

class Layouts;
void registerBuiltinComponents(Layouts& layouts);

}  // namespace engine
