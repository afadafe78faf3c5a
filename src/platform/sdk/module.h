#pragma once
namespace dig {
void registerSdkModule();  // the ad-mediation and analytics stand-ins
}
